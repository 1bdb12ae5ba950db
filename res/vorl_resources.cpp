#include "res/vorl_resources.h"

#include "platform/resources.h"
#include "res/resource.h"
#include "res/vorl_icon_images.h"

void RegisterVorlResources() {
    AfxRegisterDialog(IDD_ABOUTBOX, kAboutDialog);
    AfxRegisterDialog(IDD_VORL_DIALOG, kVorlDialog);
    AfxRegisterString(IDS_ABOUTBOX, "&O Programu...");
    AfxRegisterIcon(IDR_MAINFRAME, {kVorlIcon16, kVorlIcon32});
}
