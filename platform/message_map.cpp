/*
 * Searches the chain of message maps, starting from the one that the virtual GetMessageMap
 * returns.
 */
#include "platform/message_map.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The null base ends the walk in OnCmdMsg.
    static const AFX_MSGMAP map{nullptr, {}};
    return &map;
}

bool CCmdTarget::OnCmdMsg(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->base) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            if (entry.message != message) continue;
            // For commands wParam packs two values: 0x03000065 means code 0x300 and id 0x65.
            if (message == WM_COMMAND &&
                (entry.code != HIWORD(wParam) || entry.id != LOWORD(wParam))) {
                continue;
            }
            entry.handler(*this, wParam, lParam);
            return true;
        }
    }
    return false;
}
