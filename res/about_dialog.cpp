// The about box: the icon, the program's name and version, and the maker's lines.

#include "res/maker_texts.h"
#include "res/resource.h"
#include "res/version.h"
#include "res/vorl_resources.h"

const DialogTemplate kAboutDialog{
    "O programu Vorl",
    235,
    90,
    0,
    "MS Sans Serif",
    8,
    {
        {IDC_STATIC, ControlKind::Icon, "#128", 11, 17, 21, 20, 0},
        {IDC_STATIC, ControlKind::Static, "Vorl verze " VORL_VERSION, 40, 10, 119, 8, WS_GROUP},
        {IDC_STATIC, ControlKind::Static, VORL_MAKER_COPYRIGHT, 40, 25, 119, 8, WS_GROUP},
        {IDOK, ControlKind::DefPushButton, "OK", 178, 7, 50, 14, WS_GROUP | WS_TABSTOP},
        {IDC_STATIC, ControlKind::Static, VORL_MAKER_AUTHOR, 40, 40, 123, 8, WS_GROUP},
        {IDC_STATIC, ControlKind::GroupBox, VORL_MAKER_CONTACT_CAPTION, 20, 55, 190, 25, 0},
        {IDC_STATIC, ControlKind::Static, VORL_MAKER_CONTACT, 80, 65, 82, 8, WS_GROUP},
    },
};
