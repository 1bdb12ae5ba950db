// Writes where the main dialog's controls stand, in dialog units, from its template, for the
// end-to-end scripts that click and measure them: vorl_layout.sh to source and vorl_layout.json.
//   write_layout <folder>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/die_table.h"
#include "res/vorl_resources.h"

namespace {
// Four numbers parted by spaces, for one shell array element: a control at 5, 5 sized 40 by 14
// gives "5 5 40 14".
std::string Units(const ControlTemplate& control) {
    return std::to_string(control.x) + " " + std::to_string(control.y) + " " +
           std::to_string(control.cx) + " " + std::to_string(control.cy);
}

std::string JsonUnits(const ControlTemplate& control) {
    return "[" + std::to_string(control.x) + ", " + std::to_string(control.y) + ", " +
           std::to_string(control.cx) + ", " + std::to_string(control.cy) + "]";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    // In window order: the die buttons, their notations beside them, and the frames.
    std::vector<const ControlTemplate*> buttons, notations, frames;
    // The lists hold pointers into the template's own controls, so they stay valid as long as the
    // template isn't changed.
    for (const ControlTemplate& control : kVorlDialog.controls) {
        if (control.kind == ControlKind::AutoRadioButton) buttons.push_back(&control);
        // SS_NOTIFY tells the notations from the other static texts.
        if (control.kind == ControlKind::Static && (control.flags & SS_NOTIFY))
            notations.push_back(&control);
        if (control.kind == ControlKind::GroupBox) frames.push_back(&control);
    }
    // Checked before either file is opened, so a mismatch leaves earlier output alone. The loop
    // over the buttons below also relies on it, as it passes each button's position to GetSides()
    // as a die type.
    if (buttons.size() != vorl::kDieTypeCount || notations.size() != vorl::kDieTypeCount) {
        std::fprintf(stderr, "write_layout: the dialog has no row for each die\n");
        return 1;
    }

    std::ofstream shell(folder + "/vorl_layout.sh");
    shell << "# Made from the main dialog's template: its size and the die rows, in dialog units.\n"
          << "layout_dialog=(" << kVorlDialog.cx << " " << kVorlDialog.cy << ")\n";
    shell << "layout_die_buttons=(";
    // The quotes keep a control's four numbers together as one array element; without them the
    // shell would split them into four.
    for (const ControlTemplate* button : buttons) shell << " \"" << Units(*button) << '"';
    shell << " )\nlayout_die_notations=(";
    for (const ControlTemplate* notation : notations) shell << " \"" << Units(*notation) << '"';
    shell << " )\n";

    std::ofstream json(folder + "/vorl_layout.json");
    json << "{\"dialog\": [" << kVorlDialog.cx << ", " << kVorlDialog.cy << "],\n"
         << " \"die_buttons\": {";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The position in window order serves as the die type, so the second button, type 1 with
        // six sides, gets the key "1k6". The comma goes before each entry but the first, since
        // JSON allows none after the last.
        json << (i ? ", " : "") << "\"1k" << vorl::GetSides(int(i))
             << "\": " << JsonUnits(*buttons[i]);
    }
    json << "},\n \"frames\": {";
    for (std::size_t i = 0; i < frames.size(); ++i)
        json << (i ? ", " : "") << '"' << frames[i]->text << "\": " << JsonUnits(*frames[i]);
    json << "}}\n";
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // shows in the check below. A failed open also leaves its stream in the failed state until
    // that check.
    shell.close();
    json.close();
    if (!shell || !json) {
        std::fprintf(stderr, "write_layout: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
