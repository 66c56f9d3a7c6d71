#!/usr/bin/env bash
# Checks that the run command's build step, from a fresh configure, makes the editor and the
# board stand-in it loads, and no test executable.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

KESTRUNE_BUILD_DIR="$dir" bash "$here/kestrune.sh" run --build-only

fail=0
for f in app/kestrune app/libQuillarcHD.so; do
  if [ ! -f "$dir/$f" ]; then echo "run did not build $f"; fail=1; fi
done
tests_built="$(find "$dir/tests" -type f -perm -u+x ! -name '*.so*' 2>/dev/null || true)"
if [ -n "$tests_built" ]; then
  echo "run built test executables:"; echo "$tests_built"; fail=1
fi
[ "$fail" -eq 0 ] && echo "run builds the editor alone"
exit "$fail"
