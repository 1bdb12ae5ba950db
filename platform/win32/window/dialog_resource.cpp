/*
 * Writes a dialog layout as the run of 16-bit words that Windows takes for an extended dialog
 * template. DialogResource puts out the header, the caption, the font and then one record for each
 * control, all through Writer. ClassOf chooses the window class and style of a control. The format
 * has no field names, so the order and width of each write is the format itself: one word too many
 * or too few shifts everything after it.
 */
#include "platform/win32/window/dialog_resource.h"

#include "platform/win32/text/wide_text.h"

namespace {
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

struct Writer {
    std::vector<WORD> words;

    void Word(WORD value) { words.push_back(value); }
    void Dword(DWORD value) {
        // Low word first, as Windows keeps a DWORD in memory: 0x00010002 is written as 0x0002,
        // 0x0001.
        Word(WORD(value & 0xFFFF));
        Word(WORD(value >> 16));
    }
    void Text(const char* utf8) {
        for (wchar_t unit : Widen(utf8 ? utf8 : "")) Word(WORD(unit));
        Word(0);
    }
    void Ordinal(WORD value) {
        // 0xFFFF says that a class number follows in place of a name.
        Word(0xFFFF);
        Word(value);
    }
    void AlignToDword() {
        if (words.size() % 2) Word(0);
    }
};

struct ControlClass {
    WORD atom;
    DWORD style;
};

ControlClass ClassOf(const ControlTemplate& control) {
    const DWORD own = control.flags & (ES_NUMBER | ES_READONLY | SS_NOTIFY);
    switch (control.kind) {
        case ControlKind::PushButton:
            return {kButtonClass, BS_PUSHBUTTON};
        case ControlKind::DefPushButton:
            return {kButtonClass, BS_DEFPUSHBUTTON};
        case ControlKind::AutoRadioButton:
            return {kButtonClass, BS_AUTORADIOBUTTON};
        case ControlKind::GroupBox:
            return {kButtonClass, BS_GROUPBOX};
        case ControlKind::Edit:
            // The bit of SS_NOTIFY means ES_NOHIDESEL to an edit control, so it is taken out here
            // and passed on only to a static.
            return {kEditClass, WS_BORDER | ES_AUTOHSCROLL | (own & ~SS_NOTIFY)};
        case ControlKind::Static:
            return {kStaticClass, SS_LEFT | (own & SS_NOTIFY)};
        case ControlKind::Icon:
            return {kStaticClass, SS_ICON | SS_REALSIZEIMAGE};
    }
    return {kStaticClass, SS_LEFT};
}
}  // namespace

std::vector<WORD> DialogResource(const DialogTemplate& layout) {
    Writer out;
    out.Word(1);  // the extended template's version
    out.Word(0xFFFF);
    out.Dword(0);  // help id
    out.Dword(layout.flags & WS_EX_APPWINDOW);
    out.Dword(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU |
              (layout.flags & WS_MINIMIZEBOX));
    // Must equal the number of records written below, as Windows reads that many.
    out.Word(WORD(layout.controls.size()));
    out.Word(0);
    out.Word(0);
    out.Word(WORD(layout.cx));
    out.Word(WORD(layout.cy));
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(layout.caption);
    // The font fields belong here only because the style above has DS_SETFONT.
    out.Word(WORD(layout.pointSize));
    out.Word(FW_NORMAL);
    out.Word(DEFAULT_CHARSET << 8);  // not italic, then the character set
    out.Text(layout.fontFace);
    for (const ControlTemplate& control : layout.controls) {
        // Each record starts on a DWORD boundary. The texts before it vary in length, so 41 words
        // are padded to 42.
        out.AlignToDword();
        const ControlClass kind = ClassOf(control);
        out.Dword(0);  // help id
        out.Dword(0);
        out.Dword(WS_CHILD | WS_VISIBLE | (control.flags & (WS_GROUP | WS_TABSTOP)) | kind.style);
        out.Word(WORD(control.x));
        out.Word(WORD(control.y));
        out.Word(WORD(control.cx));
        out.Word(WORD(control.cy));
        out.Dword(control.id);
        out.Ordinal(kind.atom);
        // An icon's text names its image, which is set later, so the template leaves it empty.
        out.Text(control.kind == ControlKind::Icon ? "" : control.text);
        out.Word(0);  // no creation data
    }
    return out.words;
}
