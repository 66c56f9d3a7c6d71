#!/usr/bin/env bash
# Checks that every arrow between the layer folders points down: the codecs (edid, cea/codec)
# include and link no Qt, no source includes a header of a layer above its own, and no target
# of a layer folder links a library of a layer above it. An include of a layer's header names
# it by its path from the root ("widgets/FlagGuard.h"), so that the line says which layer it reaches.
#   check-layers.sh [ROOT]     check the tree at ROOT (default: this repository)
#   check-layers.sh --self-test  plant each kind of violation in a copy and expect a refusal
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Folder, layer (0 lowest), library built from it: each row may use only the rows before it,
# as in the README's layout table.
layers=(
  "edid 0 edid"
  "cea/codec 1 cea_codec"
  "widgets 2 kestrune_widgets"
  "pages/base 3 kestrune_base_pages"
  "pages/cea 4 kestrune_cea_pages"
  "app 5 kestrune_app"
)
codec_top=1  # the layers up to this one are plain C++

self_test() {
  local out status failed=0
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # A copy of what the check reads: the layer folders' sources and every CMakeLists.txt.
  mkdir -p "$work/tree"
  (cd "$here/.." && find . -path ./tests -prune -o -path './build*' -prune -o -path ./.git -prune -o \
     -type f \( -name '*.h' -o -name '*.cpp' -o -name CMakeLists.txt \) -print0 |
     xargs -0 cp --parents -t "$work/tree")
  if ! out="$(bash "$here/check-layers.sh" "$work/tree" 2>&1)"; then
    echo "layers self-test: the clean tree is refused:"; echo "$out"; return 1
  fi
  # Each plant: the file it appends to, the line appended, and a word the refusal must name.
  local plants=(
    'widgets/FlagGuard.h|#include "../pages/base/GeneralPage.h"|GeneralPage.h'
    'widgets/FlagGuard.h|#include "./../app/MainForm.h"|MainForm.h'
    'widgets/FlagGuard.h|#include <pages/base/GeneralPage.h>|GeneralPage.h'
    'widgets/FlagGuard.h|#include "GeneralPage.h"|GeneralPage.h'
    'edid/edid_block.h|#include "cea/codec/cea_extension.h"|cea_extension.h'
    'edid/edid_block.h|#include "../cea/codec/cea_bytes.h"|cea_bytes.h'
    'cea/codec/cea_bytes.h|#include "widgets/FlagGuard.h"|FlagGuard.h'
    'cea/codec/cea_bytes.h|#include <QString>|Qt'
    'edid/edid_block.h|#include "QByteArray"|Qt'
    'pages/base/BasePage.h|#include "CEABlockEditor.h"|CEABlockEditor.h'
    'pages/cea/CEARawCode.h|#include "LoadRoad.h"|LoadRoad.h'
    'pages/cea/CEARawCode.h|#include "CEABlockEditor.h"|pages/cea/CEABlockEditor.h'
    'widgets/FlagGuard.h|#include "../widgets/Document.h"|widgets/Document.h'
    'edid/CMakeLists.txt|target_link_libraries(edid PUBLIC cea_codec)|cea_codec'
    'edid/CMakeLists.txt|target_link_libraries(edid\n  PRIVATE\n  # the codec helpers\n  cea_codec\n)|cea_codec'
    'cea/CMakeLists.txt|target_link_libraries(cea_codec PRIVATE Qt6::Core)|Qt'
    'cea/CMakeLists.txt|target_link_libraries(cea_codec PUBLIC kestrune_widgets)|kestrune_widgets'
    'pages/base/CMakeLists.txt|target_link_libraries(kestrune_base_pages PUBLIC kestrune_cea_pages)|kestrune_cea_pages'
    'CMakeLists.txt|target_link_libraries(kestrune_widgets PUBLIC kestrune_app)|kestrune_app'
    'edid/CMakeLists.txt|add_library(edid_extra STATIC edid_base.cpp)\ntarget_link_libraries(edid_extra cea_codec)|cea_codec'
  )
  local plant file line word
  for plant in "${plants[@]}"; do
    IFS='|' read -r file line word <<<"$plant"
    cp "$work/tree/$file" "$work/kept"
    printf '\n%b\n' "$line" >>"$work/tree/$file"
    status=0
    out="$(bash "$here/check-layers.sh" "$work/tree" 2>&1)" || status=$?
    cp "$work/kept" "$work/tree/$file"
    if [ "$status" -eq 0 ] || ! grep -q -- "$word" <<<"$out"; then
      echo "layers self-test: not refused: $file + $line"; echo "$out"; failed=1
    fi
  done
  [ "$failed" -eq 0 ] && echo "layers self-test: the clean tree passes and all ${#plants[@]} planted violations are refused"
  return "$failed"
}

if [ "${1:-}" = --self-test ]; then
  self_test
  exit $?
fi

root="$(cd "${1:-$here/..}" && pwd)"
cd "$root"
fail=0
complain() { echo "layers: $*"; fail=1; }

# The layer of a repository-relative path in LEVEL, empty when it lies in no layer folder.
layer_of_path() {
  local entry dir level lib
  LEVEL=
  for entry in "${layers[@]}"; do
    read -r dir level lib <<<"$entry"
    case "$1" in "$dir"/*) LEVEL="$level"; return;; esac
  done
}

sources() { find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) | sort; }

# Every header of the layer folders by its name (each library exports its own folder), and the
# folders an include may be found in besides the including file's own.
declare -A by_name=()
search_dirs=(.)
for entry in "${layers[@]}"; do
  read -r dir level lib <<<"$entry"
  search_dirs+=("$dir")
  while IFS= read -r file; do by_name["${file##*/}"]="$file"; done < <(sources "$dir")
done

# `path` relative to the root with its "." and ".." steps taken, in NORM; false when it leaves
# the repository or names no file.
normalise() {
  local IFS=/ part parts out=()
  read -r -a parts <<<"$1"
  for part in "${parts[@]}"; do
    case "$part" in
      ''|.) ;;
      ..) if [ "${#out[@]}" -gt 0 ]; then unset 'out[-1]'; else return 1; fi ;;
      *) out+=("$part") ;;
    esac
  done
  NORM="${out[*]}"
  [ -f "$NORM" ]
}

# Where an include resolves, in TARGET: beside the file (quoted only), in a search folder, or by
# its name (quoted only); empty for a header from outside, such as the standard library or Qt.
resolve() {
  local from="$1" inc="$2" quoted="$3" d
  TARGET=
  if [ "$quoted" = 1 ] && normalise "${from%/*}/$inc"; then TARGET="$NORM"; return; fi
  for d in "${search_dirs[@]}"; do
    if normalise "$d/$inc"; then TARGET="$NORM"; return; fi
  done
  if [ "$quoted" = 1 ]; then TARGET="${by_name[${inc##*/}]:-}"; fi
}

# Quoted includes as "1 path", angle includes as "0 path".
includes_of() {
  sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/1 \1/p' \
         -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/0 \1/p' "$1"
}

for entry in "${layers[@]}"; do
  read -r dir level lib <<<"$entry"
  while IFS= read -r file; do
    while read -r quoted inc; do
      [ -n "$inc" ] || continue
      if [ "$level" -le "$codec_top" ] && [[ "$inc" =~ ^Q[A-Za-z]*(/|$) ]]; then
        complain "$file: the codecs include no Qt ($inc)"
        continue
      fi
      if [ "$level" -lt 5 ] && [ "${inc##*/}" = MainForm.h ]; then
        complain "$file includes the main window ($inc)"
        continue
      fi
      resolve "$file" "$inc" "$quoted"
      [ -n "$TARGET" ] || continue
      layer_of_path "$TARGET"
      if [ -n "$LEVEL" ] && [ "$LEVEL" -gt "$level" ]; then
        complain "$file (layer $level) includes $TARGET (layer $LEVEL)"
      elif [ -n "$LEVEL" ] && [ "$inc" != "$TARGET" ]; then
        # A header of a layer is named by its path from the root, so the line says which layer it reaches.
        complain "$file includes \"$inc\": name it \"$TARGET\""
      fi
    done < <(includes_of "$file")
  done < <(sources "$dir")
done

# Links, from every CMakeLists.txt outside the tests: each target gets the layer of its
# library row, or else that of the folder that defines it; each library it links gets its own.
declare -A target_level=()
for entry in "${layers[@]}"; do
  read -r dir level lib <<<"$entry"
  target_level["$lib"]="$level"
done
# Every command of a CMakeLists.txt on one line, comments dropped: "name(args)".
commands_of() {
  sed -e 's/#.*$//' "$1" | tr '\n' ' ' | grep -oE '[A-Za-z_]+[[:space:]]*\([^)]*\)' || true
}
cmake_files="$(find . -path ./tests -prune -o -path './build*' -prune -o -path ./.git -prune -o -name CMakeLists.txt -print | sed 's|^\./||' | sort)"
while IFS= read -r cmake_file; do
  layer_of_path "$(dirname "$cmake_file")/x"
  folder_level="$LEVEL"
  while IFS= read -r cmd; do
    read -r -a words <<<"$(sed -E 's/^add_(library|executable)[[:space:]]*\(//; s/\)$//' <<<"$cmd")"
    case "$cmd" in add_library*|add_executable*)
      t="${words[0]:-}"
      if [ -n "$t" ] && [ -z "${target_level[$t]:-}" ] && [ -n "$folder_level" ]; then target_level["$t"]="$folder_level"; fi
      ;;
    esac
  done < <(commands_of "$cmake_file")
done <<<"$cmake_files"

while IFS= read -r cmake_file; do
  while IFS= read -r cmd; do
    case "$cmd" in target_link_libraries*) ;; *) continue;; esac
    read -r -a words <<<"$(sed -E 's/^target_link_libraries[[:space:]]*\(//; s/\)$//' <<<"$cmd")"
    t="${words[0]:-}"
    level="${target_level[$t]:-}"
    [ -n "$level" ] || continue
    for item in "${words[@]:1}"; do
      if [ "$level" -le "$codec_top" ] && [[ "$item" == Qt* ]]; then
        complain "$cmake_file: $t (layer $level) links $item: the codecs link no Qt"
      fi
      to="${target_level[$item]:-}"
      if [ -n "$to" ] && [ "$to" -gt "$level" ]; then
        complain "$cmake_file: $t (layer $level) links $item (layer $to)"
      fi
    done
  done < <(commands_of "$cmake_file")
done <<<"$cmake_files"

[ "$fail" -eq 0 ] && echo "layers: every include and link points down"
exit "$fail"
