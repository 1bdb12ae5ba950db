// The program's icons as Qt shows them, made once from the images they were registered with.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <map>
#include <memory>

#include "platform/qt/drawing/icon_resource.h"
#include "platform/resources.h"

namespace {
bool SameImages(const IconImages& a, const IconImages& b) {
    if (a.palette != b.palette || a.sizes.size() != b.sizes.size()) return false;
    for (std::size_t i = 0; i < a.sizes.size(); ++i) {
        if (a.sizes[i].side != b.sizes[i].side || a.sizes[i].pixels != b.sizes[i].pixels)
            return false;
    }
    return true;
}
}  // namespace

HICON LoadIcon(UINT id) {
    struct Loaded {
        IconImages from;
        const IconResource* icon;
    };
    // Handles stay valid for the whole run, also when an id is registered again.
    static std::map<UINT, Loaded> loaded;
    static std::vector<std::unique_ptr<IconResource>> made;
    const IconImages* images = AfxFindIcon(id);
    if (!images) return nullptr;
    if (auto known = loaded.find(id);
        known != loaded.end() && SameImages(known->second.from, *images))
        return known->second.icon;
    const QList<QRgb> palette(images->palette.begin(), images->palette.end());
    auto icon = std::make_unique<IconResource>();
    for (const IconImage& image : images->sizes) {
        QImage indexed(image.pixels, image.side, image.side, image.side, QImage::Format_Indexed8);
        indexed.setColorTable(palette);
        icon->icon.addPixmap(QPixmap::fromImage(indexed));
    }
    made.push_back(std::move(icon));
    loaded[id] = {*images, made.back().get()};
    return made.back().get();
}
