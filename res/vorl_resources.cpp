#include "res/vorl_resources.h"

#include "platform/resources.h"
#include "res/resource.h"

void RegisterVorlResources() {
    AfxRegisterDialog(IDD_VORL_DIALOG, kVorlDialog);
    AfxRegisterString(IDS_ABOUTBOX, "&O Programu...");
}
