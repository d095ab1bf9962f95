#!/usr/bin/env bash
# scripts/run as a newcomer meets it: it builds the app and what it needs and no test program, and on a machine
# without a display the built host tells them to run it again through the script, as they typed it, headless or in
# a virtual display. The script runs from a checkout of its own whose build step only records what it was asked
# for, and starts the host of this build.
#   run_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/checkout/scripts"
cp "$source_dir/scripts/run" "$work/checkout/scripts/run"
cat >"$work/checkout/scripts/build" <<'STANDIN'
#!/usr/bin/env bash
echo "$*" >>"$STANDIN_LOG"
STANDIN
chmod +x "$work/checkout/scripts/"*

# shellcheck source=cases.sh
source "$(dirname "$0")/cases.sh"

# The build of `app` compiles nothing of the tests, the benchmarks or the fuzzers and links no program into bin/ or
# fuzz/, where all of their programs land; it links the host.
start_case "the app's build"
commands=$(ninja -C "$build_dir" -t commands app) || fail "ninja knows no target app"
grep -q -- "-o host/plinkit " <<<"$commands" || fail "it does not link the host"
extra=$(grep -E -- "-o (bin|fuzz)/|-c $source_dir/(tests|bench|fuzz)/" <<<"$commands" | head -n 3 | cut -c 1-200)
[ -z "$extra" ] || fail "it builds test programs too:
$extra"
finish

# run CASE FOLDER COMMAND...: runs the script from FOLDER of the checkout with no display at all.
run() {
  start_case "$1"
  : >"$work/log"
  (cd "$work/checkout/$2" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u PLINKIT_RUN_SCRIPT \
    PLINKIT_BUILD_DIR="$build_dir" STANDIN_LOG="$work/log" "${@:3}" --device phone --data "$work/data" \
    >"$work/out" 2>"$work/err" </dev/null)
  status=$?
}
# check_hint COMMAND: the run stopped, asked the build for the app alone, and named COMMAND in both ways to run.
check_hint() {
  [ "$status" -eq 1 ] || fail "exit status $status: $(cat "$work/err")"
  [ "$(cat "$work/log")" = app ] || fail "the build was asked for '$(cat "$work/log")', not the app alone"
  grep -q "no display to open a window on" "$work/err" || fail "it does not say why: $(cat "$work/err")"
  grep -q -F "   $1 --headless --device phone --screenshot /tmp/frame.png" "$work/err" ||
    fail "the headless command is not '$1 --headless ...': $(cat "$work/err")"
  grep -q -x -F "or in a virtual display:   xvfb-run -a $1" "$work/err" ||
    fail "the virtual display's command is not 'xvfb-run -a $1': $(cat "$work/err")"
}

run "typed from the checkout" . scripts/run
check_hint scripts/run
finish

run "typed from its own folder" scripts ./run
check_hint ./run
finish

run "given to bash from its own folder" scripts bash run
check_hint ./run
finish

report
