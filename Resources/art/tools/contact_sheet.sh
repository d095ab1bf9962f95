#!/usr/bin/env bash
# Contact sheet of every rendered picture, for looking at the whole set at once (dev only).
#   Resources/art/tools/contact_sheet.sh [BUILD_DIR] [OUT.png] [FOLDER]
# Pictures are shown from BUILD_DIR/Resources/FOLDER (default hd) on a mid grey, so white pictures stay visible.
set -euo pipefail
build=${1:-build}
out=${2:-contact_sheet.png}
folder=${3:-hd}
root="$build/Resources/$folder"
mapfile -t files < <(cd "$root" && find . -name '*.png' -o -name '*.jpg' | sed 's|^\./||' | sort)
args=()
for f in "${files[@]}"; do
  args+=(-label "$f" "$root/$f")
done
montage -background '#8C97A8' -fill white -pointsize 11 -geometry '180x150>+6+6' -tile 10x "${args[@]}" "$out"
echo "$out: ${#files[@]} pictures"
