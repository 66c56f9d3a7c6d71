#!/usr/bin/env bash
# Checks that the run command's build step, from a fresh configure, makes exactly the editor
# and the board stand-in it loads: no other executable or shared library (no test, benchmark or
# test variant of the stand-in), and nothing of the tests compiled.
#   check-run-build.sh              build in a fresh folder and check it
#   check-run-build.sh --self-test  check made-up build folders, one sound and some not
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# What run builds that can run or be loaded; the static layer libraries they link may be there too.
expected_products=$'app/kestrune\napp/libQuillarcHD.so'

# Prints what is wrong with build folder $1; fails when anything is.
check_products() {
  local dir="$1" products compiled bad=0
  # Executables and shared libraries, apart from CMake's own probes under CMakeFiles.
  products="$(cd "$dir" && find . -path '*/CMakeFiles' -prune -o -type f \
                \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print | sed 's|^\./||' | sort)"
  if [ "$products" != "$expected_products" ]; then
    echo "run must build exactly:"; echo "$expected_products" | sed 's/^/  /'
    echo "it built:"; echo "$products" | sed 's/^/  /'
    bad=1
  fi
  compiled="$(find "$dir/tests" -type f \( -name '*.o' -o -name '*.a' \) 2>/dev/null | sort || true)"
  if [ -n "$compiled" ]; then
    echo "run compiled test code:"; echo "$compiled" | sed 's/^/  /'
    bad=1
  fi
  return "$bad"
}

self_test() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  local failed=0 n=0 plant dir
  # A sound folder: the two products, the layer libraries, CMake's probe and test scripts.
  sound() {
    rm -rf "$work/b"; mkdir -p "$work/b/app" "$work/b/edid" "$work/b/CMakeFiles/3.25.1/CompilerIdCXX" "$work/b/tests/app"
    install -m 755 /dev/null "$work/b/app/kestrune"
    install -m 755 /dev/null "$work/b/app/libQuillarcHD.so"
    install -m 644 /dev/null "$work/b/edid/libedid.a"
    install -m 755 /dev/null "$work/b/CMakeFiles/3.25.1/CompilerIdCXX/a.out"
    install -m 644 /dev/null "$work/b/tests/app/CTestTestfile.cmake"
  }
  sound
  if ! check_products "$work/b" >/dev/null; then echo "run-build self-test: the sound folder is refused"; return 1; fi
  # Each plant: a file made (mode, path) or removed (rm, path) in a sound folder.
  local plants=(
    "755 tests/app/platform/sdk-variants/without-ReadEEDID/libQuillarcHD.so"
    "644 tests/app/platform/sdk-variants/without-both-reads/libQuillarcHD.so.1"
    "755 tests/app/mainwindow_test"
    "755 tests/bench/kestrune_bench"
    "644 tests/libkestrune_testcommon.a"
    "644 tests/CMakeFiles/kestrune_testcommon.dir/common/corpus.cpp.o"
    "755 app/kestrune_helper"
    "rm app/libQuillarcHD.so"
    "rm app/kestrune"
  )
  for plant in "${plants[@]}"; do
    sound
    read -r mode path <<<"$plant"
    if [ "$mode" = rm ]; then
      rm "$work/b/$path"
    else
      mkdir -p "$(dirname "$work/b/$path")"; install -m "$mode" /dev/null "$work/b/$path"
    fi
    n=$((n + 1))
    if check_products "$work/b" >/dev/null; then echo "run-build self-test: not refused: $plant"; failed=1; fi
  done
  [ "$failed" -eq 0 ] && echo "run-build self-test: the sound folder passes and all $n planted faults are refused"
  return "$failed"
}

if [ "${1:-}" = --self-test ]; then
  self_test
  exit $?
fi

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
KESTRUNE_BUILD_DIR="$dir" bash "$here/kestrune.sh" run --build-only
check_products "$dir"
echo "run builds the editor alone"
