#include "platform/resources.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <map>
#include <memory>

#include "platform/framework_strings.h"
#include "platform/icon_resource.h"

namespace {
struct ResourceTable {
    std::map<UINT, const DialogTemplate*> dialogs;
    // The program's own strings, shown as they are.
    std::map<UINT, const char*> strings;
    // The framework's, in English and translated when shown.
    std::map<UINT, const char*> frameworkStrings{
        {AFX_IDP_PARSE_INT, QT_TRANSLATE_NOOP("Framework", "Please enter an integer.")},
        {AFX_IDP_INTERNAL_FAILURE, QT_TRANSLATE_NOOP("Framework", "Internal application error.")},
        {AFX_IDS_MEMORY_EXCEPTION, QT_TRANSLATE_NOOP("Framework", "Out of memory.")},
        {AFX_IDS_NOT_SUPPORTED_EXCEPTION,
         QT_TRANSLATE_NOOP("Framework", "An unsupported operation was attempted.")},
        {AFX_IDP_FAILED_TO_LAUNCH_HELP, QT_TRANSLATE_NOOP("Framework", "Failed to launch help.")},
    };
    struct IconImages {
        QList<QRgb> palette;
        std::vector<IconImage> sizes;
    };
    std::map<UINT, IconImages> iconImages;
    std::map<UINT, const IconResource*> icons;
    std::vector<std::unique_ptr<IconResource>> loadedIcons;  // never destroyed, as handles are
};

ResourceTable& Table() {
    static ResourceTable table;
    return table;
}
}  // namespace

void AfxRegisterDialog(UINT id, const DialogTemplate& dialog) {
    Table().dialogs[id] = &dialog;
}
void AfxRegisterString(UINT id, const char* text) {
    Table().strings[id] = text;
}
void AfxRegisterIcon(UINT id, std::span<const std::uint32_t> palette,
                     std::vector<IconImage> sizes) {
    Table().iconImages[id] = {QList<QRgb>(palette.begin(), palette.end()), std::move(sizes)};
    Table().icons.erase(id);
}

const DialogTemplate* AfxFindDialog(UINT id) {
    const auto found = Table().dialogs.find(id);
    return found == Table().dialogs.end() ? nullptr : found->second;
}

HICON LoadIcon(UINT id) {
    ResourceTable& table = Table();
    if (auto loaded = table.icons.find(id); loaded != table.icons.end()) return loaded->second;
    const auto images = table.iconImages.find(id);
    if (images == table.iconImages.end()) return nullptr;
    auto icon = std::make_unique<IconResource>();
    for (const IconImage& image : images->second.sizes) {
        QImage indexed(image.pixels, image.side, image.side, image.side, QImage::Format_Indexed8);
        indexed.setColorTable(images->second.palette);
        icon->icon.addPixmap(QPixmap::fromImage(indexed));
    }
    table.loadedIcons.push_back(std::move(icon));
    return table.icons[id] = table.loadedIcons.back().get();
}

std::optional<std::string> AfxFindString(UINT id) {
    const ResourceTable& table = Table();
    if (const auto own = table.strings.find(id); own != table.strings.end()) return own->second;
    if (const auto framework = table.frameworkStrings.find(id);
        framework != table.frameworkStrings.end())
        return FrameworkText(framework->second);
    return std::nullopt;
}

std::string FrameworkText(const char* english) {
    return QCoreApplication::translate("Framework", english).toStdString();
}
