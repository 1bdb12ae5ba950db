#!/usr/bin/env bash
# Vorl's main window as drawn in the styles, palettes and scales that a Debian desktop gives, on
# a private X server: for each row of the table, the real window with 1k8 clicked, measured by
# look_measure.py beside the style's own radio buttons, which PLAIN_RADIO shows in the same look;
# and the about box's icon at twice the scale. The screenshots of the run stay in the folder
# given, with a sheet of the main window's.
#   look_e2e.sh VORL FOLDER ICON64 PLAIN_RADIO
vorl=$1
shots=$2
icon64=$3
plain_radio=$4
source "$(dirname "$0")/x_session.sh"
measure="/usr/bin/python3 $(dirname "$0")/look_measure.py"
rm -rf "$shots"
mkdir -p "$shots"

# qt6ct's darker scheme, through its platform theme, as its settings dialog would leave it.
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"

# look  the environment that gives it  [high-contrast]
looks=(
    "Fusion|QT_STYLE_OVERRIDE=Fusion|"
    "Windows|QT_STYLE_OVERRIDE=Windows|"
    "Adwaita|QT_STYLE_OVERRIDE=Adwaita|"
    "Adwaita-Dark|QT_STYLE_OVERRIDE=Adwaita-Dark|"
    "Adwaita-HighContrast|QT_STYLE_OVERRIDE=Adwaita-HighContrast|--high-contrast"
    "Adwaita-HighContrastInverse|QT_STYLE_OVERRIDE=Adwaita-HighContrastInverse|--high-contrast"
    "qt6ct-darker|QT_QPA_PLATFORMTHEME=qt6ct|"
)
failed=()
for entry in "${looks[@]}"; do
    IFS='|' read -r look setting high <<<"$entry"
    for scale in 1 1.25 1.5 1.75 2; do
        row="$look-$scale"
        env "$setting" QT_SCALE_FACTOR="$scale" "$plain_radio" >"$work/$row.circles" \
            2>"$work/$row-plain.log" &
        plain=$!
        pids+=("$plain")
        plain_window=$(wait_window "Plain radio")
        wait_for "the plain circles of $row" grep -q '^checked' "$work/$row.circles"
        $measure plain "$DISPLAY" "$plain_window" "$work/$row.circles" "$work/$row-plain.json" ||
            fail "no plain radio buttons in $row"
        kill "$plain"
        wait_gone "Plain radio"
        env "$setting" QT_SCALE_FACTOR="$scale" "$vorl" >"$work/$row.log" 2>&1 &
        run=$!
        pids+=("$run")
        window=$(wait_window Zerure)
        baseline=()
        [ "$scale" = 1 ] || baseline=(--baseline "$shots/$look-1.json")
        echo "=== $row"
        $measure vorl "$DISPLAY" "$window" "$scale" "$shots/$row.png" "$shots/$row.json" \
            --plain "$work/$row-plain.json" "${baseline[@]}" $high || failed+=("$row")
        kill "$run"
        wait_gone Zerure
        # The mutation check needs one failed row to see a fault, not the whole table.
        if [ ${#failed[@]} -gt 0 ] && [ -n "${VORL_E2E_FAIL_FAST:-}" ]; then break 2; fi
    done
done
# The about box's icon at twice the scale: the 64-pixel image pixel for pixel, not the 32-pixel
# one enlarged.
QT_SCALE_FACTOR=2 "$vorl" >"$work/about.log" 2>&1 &
run=$!
pids+=("$run")
xdotool windowactivate --sync "$(wait_window Zerure)" key shift+F10 o
about=$(wait_window "O programu Vorl")
/usr/bin/python3 - "$DISPLAY" "$about" "$shots/about-2.png" "$icon64" <<'PY' ||
import subprocess, sys
from PIL import Image, ImageGrab
display, window, png, reference = sys.argv[1:]
info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
value = lambda label: int(next(line.split(":")[1] for line in info.splitlines()
                               if line.strip().startswith(label)))
left, top = value("Absolute upper-left X"), value("Absolute upper-left Y")
box = (left, top, left + value("Width"), top + value("Height"))
blue = lambda p: p[2] > 200 and p[0] < 60 and p[1] < 60
def blue_corner(image, width, height):
    points = [(x, y) for y in range(height) for x in range(width) if blue(image.getpixel((x, y)))]
    return (min(x for x, _ in points), min(y for _, y in points)) if points else None
icon = Image.open(reference).convert("RGBA")
own = blue_corner(icon, icon.width, icon.height)
for _ in range(600):  # until the box shows its icon
    picture = ImageGrab.grab(bbox=box, xdisplay=display).convert("RGB")
    shown = blue_corner(picture, picture.width // 3, picture.height // 2)
    if shown:
        break
picture.save(png)
if not shown:
    print("FAIL: no icon in the about box")
    sys.exit(1)
dx, dy = shown[0] - own[0], shown[1] - own[1]
opaque = [(x, y) for y in range(icon.height) for x in range(icon.width)
          if icon.getpixel((x, y))[3] == 255]
same = sum(max(abs(a - b) for a, b in zip(icon.getpixel((x, y))[:3],
                                          picture.getpixel((x + dx, y + dy)))) <= 16
           for x, y in opaque)
print(f"about box icon: {same} of its {len(opaque)} opaque pixels as in the 64-pixel image")
if same < 0.95 * len(opaque):
    print("FAIL: the icon is not the 64-pixel image")
    sys.exit(1)
PY
    failed+=("the about box's icon")
kill "$run"

/usr/bin/python3 - "$shots" <<'PY'
import glob, os, sys
from PIL import Image
folder = sys.argv[1]
rows = {}
for path in sorted(glob.glob(os.path.join(folder, "*-*.png"))):
    if os.path.basename(path).startswith("about"):
        continue
    look, scale = os.path.basename(path)[:-4].rsplit("-", 1)
    rows.setdefault(look, []).append((float(scale), Image.open(path)))
lines = [[image for _, image in sorted(row, key=lambda r: r[0])] for row in rows.values()]
width = max(sum(image.width + 8 for image in line) for line in lines)
height = sum(max(image.height for image in line) + 8 for line in lines)
sheet = Image.new("RGB", (width, height), "white")
top = 0
for line in lines:
    left = 0
    for image in line:
        sheet.paste(image, (left, top))
        left += image.width + 8
    top += max(image.height for image in line) + 8
sheet.save(os.path.join(folder, "sheet.png"))
PY
[ ${#failed[@]} -eq 0 ] || fail "the look of: ${failed[*]}"
echo "PASS (screenshots in $shots)"
