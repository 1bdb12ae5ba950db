// The main window, "Zerure": five die rows on the left, the count and the range on the right,
// the throw below them and "Konec" under it all.

#include "res/resource.h"
#include "res/vorl_resources.h"

const DialogTemplate kVorlDialog{
    "Zerure",
    165,
    170,
    WS_MINIMIZEBOX | WS_VISIBLE | WS_EX_APPWINDOW,
    "MS Sans Serif",
    8,
    {
        {IDC_THROW, ControlKind::PushButton, "&Hoď", 90, 110, 50, 14, WS_GROUP | WS_TABSTOP},
        {IDC_TYPE_D4, ControlKind::AutoRadioButton, "         ", 25, 20, 20, 8, WS_GROUP},
        {IDC_TYPE_D6, ControlKind::AutoRadioButton, "", 25, 35, 20, 8, 0},
        {IDC_TYPE_D8, ControlKind::AutoRadioButton, "", 25, 50, 20, 8, 0},
        {IDC_TYPE_D10, ControlKind::AutoRadioButton, "", 25, 65, 20, 8, 0},
        {IDC_TYPE_D100, ControlKind::AutoRadioButton, "", 25, 80, 20, 8, 0},
        {IDC_COUNT, ControlKind::Edit, "", 85, 25, 45, 12,
         WS_GROUP | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL},
        {IDC_FROM, ControlKind::Edit, "", 100, 55, 40, 12, WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_TO, ControlKind::Edit, "", 100, 75, 40, 12, WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_RESULT, ControlKind::Edit, "", 25, 110, 40, 12,
         WS_GROUP | WS_TABSTOP | ES_READONLY | ES_NUMBER | ES_AUTOHSCROLL},
        {IDOK, ControlKind::DefPushButton, "&Konec", 55, 140, 50, 14, WS_GROUP | WS_TABSTOP},
        {IDC_STATIC, ControlKind::GroupBox, "Hod:", 15, 100, 135, 30, 0},
        {IDC_STATIC, ControlKind::GroupBox, "Nastav rozsah", 15, 10, 135, 90, 0},
        {IDC_STATIC, ControlKind::GroupBox, "Počet kostek:", 70, 15, 75, 30, 0},
        {IDC_STATIC, ControlKind::GroupBox, "Rozsah", 70, 45, 75, 50, 0},
        {IDC_STATIC, ControlKind::Static, "Od:", 80, 55, 12, 8, WS_GROUP},
        {IDC_STATIC, ControlKind::Static, "Do:", 80, 75, 12, 8, WS_GROUP},
        {IDC_LABEL_D4, ControlKind::Static, "Static", 45, 20, 20, 8, WS_GROUP | SS_NOTIFY},
        {IDC_LABEL_D6, ControlKind::Static, "Static", 45, 35, 20, 8, WS_GROUP | SS_NOTIFY},
        {IDC_LABEL_D8, ControlKind::Static, "Static", 45, 50, 20, 8, WS_GROUP | SS_NOTIFY},
        {IDC_LABEL_D10, ControlKind::Static, "Static", 45, 65, 20, 8, WS_GROUP | SS_NOTIFY},
        {IDC_LABEL_D100, ControlKind::Static, "Static", 45, 80, 20, 8, WS_GROUP | SS_NOTIFY},
    },
};
