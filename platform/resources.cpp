/*
 * Keeps one table of dialogs, strings and icons by id, which the register functions fill and the
 * find functions read. Registering an id again replaces its entry. The table has no lock of its
 * own.
 */
#include "platform/resources.h"

#include <map>

#include "platform/framework_strings.h"

namespace {
struct ResourceTable {
    std::map<UINT, const DialogTemplate*> dialogs;
    // The program's own strings, shown as they are.
    std::map<UINT, const char*> strings;
    // The framework's, in English and translated when shown.
    std::map<UINT, const char*> frameworkStrings{
        {AFX_IDP_PARSE_INT, FRAMEWORK_TEXT("Please enter an integer.")},
        {AFX_IDP_INTERNAL_FAILURE, FRAMEWORK_TEXT("Internal application error.")},
        {AFX_IDS_MEMORY_EXCEPTION, FRAMEWORK_TEXT("Out of memory.")},
        {AFX_IDS_NOT_SUPPORTED_EXCEPTION,
         FRAMEWORK_TEXT("An unsupported operation was attempted.")},
        {AFX_IDP_FAILED_TO_LAUNCH_HELP, FRAMEWORK_TEXT("Failed to launch help.")},
    };
    std::map<UINT, IconImages> icons;
};

ResourceTable& Table() {
    // Built on first use, so a registration that runs during static initialisation still finds a
    // constructed table.
    static ResourceTable table;
    return table;
}
}  // namespace

void AfxRegisterDialog(UINT id, const DialogTemplate& dialog) {
    // Only the address is kept, so the template must outlive its use through the table.
    Table().dialogs[id] = &dialog;
}
void AfxRegisterString(UINT id, const char* text) {
    Table().strings[id] = text;
}
void AfxRegisterIcon(UINT id, std::span<const std::uint32_t> palette,
                     std::vector<IconImage> sizes) {
    // The palette is copied, but each IconImage still points to the caller's pixels, which must
    // stay alive.
    Table().icons[id] = {std::vector<std::uint32_t>(palette.begin(), palette.end()),
                         std::move(sizes)};
}

const DialogTemplate* AfxFindDialog(UINT id) {
    const auto found = Table().dialogs.find(id);
    return found == Table().dialogs.end() ? nullptr : found->second;
}

const IconImages* AfxFindIcon(UINT id) {
    const auto found = Table().icons.find(id);
    return found == Table().icons.end() ? nullptr : &found->second;
}

std::optional<std::string> AfxFindString(UINT id) {
    const ResourceTable& table = Table();
    // The program's strings are searched first, so one registered under a framework id hides the
    // framework's text and is not translated.
    if (const auto own = table.strings.find(id); own != table.strings.end()) return own->second;
    if (const auto framework = table.frameworkStrings.find(id);
        framework != table.frameworkStrings.end())
        return AfxFrameworkText(framework->second);
    return std::nullopt;
}
