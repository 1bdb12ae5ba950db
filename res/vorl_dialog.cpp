// The main window, "Zerure": five die rows on the left, the count and the range on the right,
// the throw below them and "Konec" under it all.

#include "res/resource.h"
#include "res/vorl_resources.h"

// Describes the main window as data, where list order is window order and so drives GetTopWindow
// and GetNextWindow. WS_GROUP on the D4 button opens the radio group and the next one, on
// IDC_COUNT, ends it, so the five buttons must stay together; their order here, not their ids,
// counts, as D6 has the lower id. The buttons have blank captions: the static beside each shows
// its text, starting at x 45 where the button ends (25 + 20), and passes it on as the accessible
// name through LabelFor. ES_NUMBER is left off the range fields, as it would bar typing a minus
// sign.
const DialogTemplate kVorlDialog{
    .caption = "Zerure",
    .cx = 165,
    .cy = 170,
    .flags = WS_MINIMIZEBOX | WS_EX_APPWINDOW,
    .fontFace = "MS Sans Serif",
    .pointSize = 8,
    .controls =
        {
            tmpl::PushButton(IDC_THROW, "&Hoď")
                .At(90, 110)
                .Size(50, 14)
                .Flags(WS_GROUP | WS_TABSTOP),
            tmpl::RadioButton(IDC_TYPE_D4, "         ").At(25, 20).Size(20, 8).Flags(WS_GROUP),
            tmpl::RadioButton(IDC_TYPE_D6, "").At(25, 35).Size(20, 8),
            tmpl::RadioButton(IDC_TYPE_D8, "").At(25, 50).Size(20, 8),
            tmpl::RadioButton(IDC_TYPE_D10, "").At(25, 65).Size(20, 8),
            tmpl::RadioButton(IDC_TYPE_D100, "").At(25, 80).Size(20, 8),
            tmpl::Edit(IDC_COUNT)
                .At(85, 25)
                .Size(45, 12)
                .Flags(WS_GROUP | WS_TABSTOP | ES_NUMBER)
                .Label("Počet kostek:"),
            tmpl::Edit(IDC_FROM).At(100, 55).Size(40, 12).Flags(WS_GROUP | WS_TABSTOP).Label("Od:"),
            tmpl::Edit(IDC_TO).At(100, 75).Size(40, 12).Flags(WS_GROUP | WS_TABSTOP).Label("Do:"),
            tmpl::Edit(IDC_RESULT)
                .At(25, 110)
                .Size(40, 12)
                .Flags(WS_GROUP | WS_TABSTOP | ES_READONLY | ES_NUMBER)
                .Label("Hod:"),
            tmpl::DefPushButton(IDOK, "&Konec")
                .At(55, 140)
                .Size(50, 14)
                .Flags(WS_GROUP | WS_TABSTOP),
            tmpl::GroupBox("Hod:").At(15, 100).Size(135, 30).LabelFor(IDC_RESULT),
            tmpl::GroupBox("Nastav rozsah").At(15, 10).Size(135, 90).LabelFor(IDC_TYPE_D4),
            tmpl::GroupBox("Počet kostek:").At(70, 15).Size(75, 30).LabelFor(IDC_COUNT),
            tmpl::GroupBox("Rozsah").At(70, 45).Size(75, 50),
            tmpl::Static(IDC_STATIC, "Od:")
                .At(80, 55)
                .Size(12, 8)
                .Flags(WS_GROUP)
                .LabelFor(IDC_FROM),
            tmpl::Static(IDC_STATIC, "Do:").At(80, 75).Size(12, 8).Flags(WS_GROUP).LabelFor(IDC_TO),
            tmpl::Static(IDC_LABEL_D4, "Static")
                .At(45, 20)
                .Size(20, 8)
                .Flags(WS_GROUP | SS_NOTIFY)
                .LabelFor(IDC_TYPE_D4),
            tmpl::Static(IDC_LABEL_D6, "Static")
                .At(45, 35)
                .Size(20, 8)
                .Flags(WS_GROUP | SS_NOTIFY)
                .LabelFor(IDC_TYPE_D6),
            tmpl::Static(IDC_LABEL_D8, "Static")
                .At(45, 50)
                .Size(20, 8)
                .Flags(WS_GROUP | SS_NOTIFY)
                .LabelFor(IDC_TYPE_D8),
            tmpl::Static(IDC_LABEL_D10, "Static")
                .At(45, 65)
                .Size(20, 8)
                .Flags(WS_GROUP | SS_NOTIFY)
                .LabelFor(IDC_TYPE_D10),
            tmpl::Static(IDC_LABEL_D100, "Static")
                .At(45, 80)
                .Size(20, 8)
                .Flags(WS_GROUP | SS_NOTIFY)
                .LabelFor(IDC_TYPE_D100),
        },
};
