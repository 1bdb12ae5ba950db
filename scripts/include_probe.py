#!/usr/bin/env python3
"""Compiles one small file against each target's own include path, as one of its sources would
be compiled, and fails unless the headers that its layer may not reach fail to be found.

    python3 scripts/include_probe.py <build folder with compile_commands.json>

Each probe names a source of the target (whose command gives the include path), a header the
target may include, and headers it may not: kept private by a layer below, or of a layer above.
"""
import json
import pathlib
import shlex
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
PROBES = [
    ("dialogs/vorl_dlg.cpp", "platform/dialog.h",
     ["platform/qt/window/window_side.h", "platform/qt/window/dialog_window.h",
      "platform/window_peer.h", "app/vorl_app.h", "<QWidget>"]),
    ("app/vorl_app.cpp", "dialogs/vorl_dlg.h",
     ["platform/qt/window/window_side.h", "platform/dispatch.h", "<QCoreApplication>"]),
    ("res/vorl_dialog.cpp", "platform/dialog_template.h",
     ["dialogs/vorl_dlg.h", "platform/qt/drawing/control_widgets.h"]),
    # The face compiles without Qt and reaches nothing of its back end.
    ("platform/wnd.cpp", "platform/window_peer.h",
     ["platform/qt/window/window_side.h", "platform/qt/window/widget_peer.h", "<QWidget>",
      "<QtCore/qglobal.h>"]),
    ("platform/qt/window/dialog_window.cpp", "platform/modal_window.h",
     ["platform/settings/settings_path.h", "dialogs/vorl_dlg.h"]),
    ("platform/settings/posix_profile_store.cpp", "platform/text/ini_text.h",
     ["platform/wnd.h", "platform/text/clamped_decimal.h"]),
    ("platform/text/ini_text.cpp", "platform/text/integer_rule.h",
     ["platform/base/types.h", "platform/settings/profile.h"]),
    ("engine/throw.cpp", "engine/die_random.h",
     ["platform/base/types.h", "platform/text/ini_text.h"]),
]


def command_for(commands, source):
    for entry in commands:
        if pathlib.Path(entry["file"]).resolve() == (ROOT / source).resolve():
            words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
            # Everything but what to compile and where to put it.
            kept, skip = [], False
            for word in words:
                if skip:
                    skip = False
                elif word in ("-o", "-c", "-MF", "-MT", "-MQ"):
                    skip = True
                elif word not in ("-MD", "-MMD") and not word.endswith(source):
                    kept.append(word)
            return kept, entry["directory"]
    sys.exit(f"include_probe: no compile command for {source}")


def compiles(flags, directory, header, scratch):
    probe = pathlib.Path(scratch) / "probe.cpp"
    probe.write_text(f"#include {header}\n" if header.startswith("<") else f'#include "{header}"\n')
    done = subprocess.run(flags + ["-fsyntax-only", str(probe)], cwd=directory,
                          capture_output=True, text=True)
    return done.returncode == 0, done.stderr


def main():
    commands = json.loads((pathlib.Path(sys.argv[1]) / "compile_commands.json").read_text())
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for source, allowed, forbidden in PROBES:
            flags, directory = command_for(commands, source)
            ok, said = compiles(flags, directory, allowed, scratch)
            if not ok:
                print(f"include_probe: {source} cannot include {allowed}:\n{said}")
                failed = True
            for header in forbidden:
                ok, said = compiles(flags, directory, header, scratch)
                if ok or "No such file or directory" not in said:
                    print(f"include_probe: {source} can include {header}, which its layer may not")
                    failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
