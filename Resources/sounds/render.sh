#!/usr/bin/env bash
# Renders one sound of a recipe list into a file: render.sh RECIPES NAME OUT
# The same recipe always gives the same bytes: sox runs in repeatable mode (fixed noise seeds, no dither) and the
# voices are plain espeak-ng, so rebuilding the tree changes no file.
set -euo pipefail

recipes=$1
name=$2
out=$3

line=$(awk -F'|' -v n="$name" '$1 == n { print; exit }' "$recipes")
if [ -z "$line" ]; then
  echo "render.sh: no recipe for $name in $recipes" >&2
  exit 1
fi
IFS='|' read -r _ kind text extra <<<"$line"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
raw=$work/raw.wav
wav=$work/out.wav
format=(-D -r 22050 -c 1 -b 16)

# Both voices are pitched up, buzzed and brightened so the words come from a small machine, not a person; the
# character's voice is higher and rounder (chorus) than the robot's (tremolo and a little grit).
speak() {
  local voice=$1 pitch=$2 speed=$3
  shift 3
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$raw" -- "$text"
  # shellcheck disable=SC2086 # the extra effects are a word list by design
  sox -V1 -R "$raw" "${format[@]}" "$wav" "$@" $extra norm -1
}

case $kind in
  tobo)
    speak en-us+m3 60 150 pitch 250 tremolo 55 50 overdrive 3 15 highpass 200 lowpass 7000
    ;;
  bimlet)
    speak en-us+f3 85 165 pitch 450 chorus 0.6 0.9 25 0.4 0.25 2 -t highpass 250
    ;;
  synth)
    # shellcheck disable=SC2086 # the sox chain is a word list by design
    sox -V1 -R -n "${format[@]}" "$wav" $text
    ;;
  *)
    echo "render.sh: unknown kind '$kind' for $name" >&2
    exit 1
    ;;
esac

mkdir -p "$(dirname "$out")"
case $out in
  *.mp3) lame --quiet -m m -b 64 "$wav" "$work/out.mp3" && mv "$work/out.mp3" "$out" ;;
  *.wav) mv "$wav" "$out" ;;
  *)
    echo "render.sh: unknown format of $out" >&2
    exit 1
    ;;
esac
