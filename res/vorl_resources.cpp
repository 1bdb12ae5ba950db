#include "res/vorl_resources.h"

#include "platform/resources.h"
#include "res/resource.h"
#include "res/vorl_icon_images.h"

void RegisterVorlResources() {
    AfxRegisterDialog(IDD_ABOUTBOX, kAboutDialog);
    AfxRegisterDialog(IDD_VORL_DIALOG, kVorlDialog);
    AfxRegisterString(IDS_ABOUTBOX, "&O Programu...");
    // The dialog's icon is 32 and 16 pixels; the larger ones serve high-DPI title and task bars.
    // 256 pixels is left to the icon theme: every size the window carries is converted and sent
    // to the window manager at each start, and that one alone would be three quarters of it.
    AfxRegisterIcon(IDR_MAINFRAME, kVorlIconPalette,
                    {{16, kVorlIcon16},
                     {32, kVorlIcon32},
                     {48, kVorlIcon48},
                     {64, kVorlIcon64},
                     {128, kVorlIcon128}});
}
