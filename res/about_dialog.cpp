// The about box: the icon, the program's name and version, and the maker's lines.

#include "res/maker_texts.h"
#include "res/resource.h"
#include "res/version.h"
#include "res/vorl_resources.h"

// Lays out a fixed box whose default OK button is its one tab stop. VORL_VERSION must be a string
// literal, because it is joined to the text before it at compile time. The texts share IDC_STATIC,
// so a lookup by id finds just the first; the contact line sits inside the group box's frame.
const DialogTemplate kAboutDialog{
    .caption = "O programu Vorl",
    .cx = 235,
    .cy = 90,
    .flags = 0,
    .fontFace = "MS Sans Serif",
    .pointSize = 8,
    .controls =
        {
            tmpl::Icon("#128").At(11, 17).Size(21, 20),
            tmpl::Static(IDC_STATIC, "Vorl verze " VORL_VERSION)
                .At(40, 10)
                .Size(119, 8)
                .Flags(WS_GROUP),
            tmpl::Static(IDC_STATIC, VORL_MAKER_COPYRIGHT).At(40, 25).Size(119, 8).Flags(WS_GROUP),
            tmpl::DefPushButton(IDOK, "OK").At(178, 7).Size(50, 14).Flags(WS_GROUP | WS_TABSTOP),
            tmpl::Static(IDC_STATIC, VORL_MAKER_AUTHOR).At(40, 40).Size(123, 8).Flags(WS_GROUP),
            tmpl::GroupBox(VORL_MAKER_CONTACT_CAPTION).At(20, 55).Size(190, 25),
            tmpl::Static(IDC_STATIC, VORL_MAKER_CONTACT).At(80, 65).Size(82, 8).Flags(WS_GROUP),
        },
};
