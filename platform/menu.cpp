/*
 * Keeps appended items in call order; separators drop id and text, and other items need text.
 */
#include "platform/menu.h"

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
    if (flags & MF_SEPARATOR) {
        m_items.push_back({MF_SEPARATOR, 0, {}});
        return TRUE;
    }
    if (!text) return FALSE;
    m_items.push_back({MF_STRING, id, text});
    return TRUE;
}
