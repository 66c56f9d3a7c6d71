#!/usr/bin/env bash
# Installs what is missing, builds, and runs the editor or the tests.
#   kestrune.sh run        build the editor alone and start it
#                          (--build-only: build it and stop, for checks)
#   kestrune.sh test       build and run every test
#   kestrune.sh sanitize   build with ASan+UBSan and run every test
#   kestrune.sh fuzz SECS  build the fuzz target with clang and run it for SECS seconds
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
jobs="${KESTRUNE_JOBS:-$(nproc 2>/dev/null || echo 4)}"
# run and test share one folder, so either one reuses what the other built.
build="${KESTRUNE_BUILD_DIR:-$top/build}"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < "$here/packages.txt"
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# configure_build DIR [--target T]... [CMAKE_ARGS...]: no target builds everything.
configure_build() {
  local dir="$1"; shift
  local targets=()
  while [ "${1:-}" = --target ]; do
    targets+=(--target "$2"); shift 2
  done
  # KESTRUNE_WERROR=ON (CI) makes warnings errors; unset, the folder keeps what it had.
  if [ -n "${KESTRUNE_WERROR:-}" ]; then set -- "$@" "-DKESTRUNE_WERROR=$KESTRUNE_WERROR"; fi
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

run_tests() {
  local dir="$1"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

cmd="${1:-}"
case "$cmd" in
  run)
    install_missing
    # The editor's target pulls in the board stand-in it loads at run time; the tests,
    # the benchmark and the stand-in's test variants are left to the test command.
    configure_build "$build" --target kestrune -DCMAKE_BUILD_TYPE=RelWithDebInfo
    if [ "${2:-}" = --build-only ]; then
      exit 0
    fi
    exec "$build/app/kestrune"
    ;;
  test)
    install_missing
    configure_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    run_tests "$build"
    ;;
  sanitize)
    install_missing
    configure_build "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON -DKESTRUNE_BENCH=OFF
    ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1" \
    LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
      run_tests "$top/build-asan"
    ;;
  fuzz)
    install_missing
    secs="${2:-60}"
    configure_build "$top/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUNE_FUZZ=ON -DKESTRUNE_GUI=OFF \
      -DKESTRUNE_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++-14
    if [ ! -x "$top/build-fuzz/tests/fuzz/kestrune_fuzz_codec" ]; then
      echo "No fuzz target in this build."; exit 0
    fi
    work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
    # The corpus images are the seeds; a run without them would start from nothing.
    seeds="$(cmake -L -N "$top/build-fuzz" | sed -n 's/^KESTRUNE_CORPUS_DIR:PATH=//p')"
    if ! compgen -G "$seeds/*.bin" >/dev/null; then
      echo "No corpus images in '$seeds' to seed the fuzz run." >&2; exit 1
    fi
    cp "$seeds"/*.bin "$work/"
    mkdir -p "$work/new"
    "$top/build-fuzz/tests/fuzz/kestrune_fuzz_codec" -max_total_time="$secs" -max_len=32768 \
      -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "$work/new" "$work"
    ;;
  *)
    echo "usage: $0 run [--build-only] | test | sanitize | fuzz [seconds]" >&2
    exit 2
    ;;
esac
