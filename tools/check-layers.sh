#!/usr/bin/env bash
# Checks that every arrow between the layer folders points down: the codecs (edid, cea/codec)
# include no Qt, nothing below the application includes the main window, no source includes a
# header of a layer above its own, and no library links one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Folder, layer (0 lowest), library built from it.
layers=(
  "edid 0 edid"
  "cea/codec 0 cea_codec"
  "widgets 1 kestrune_widgets"
  "pages/base 2 kestrune_base_pages"
  "pages/cea 2 kestrune_cea_pages"
  "app 3 kestrune_app"
)
fail=0
complain() { echo "layers: $*"; fail=1; }

layer_of_dir() {  # the layer of a repository-relative file path, or nothing
  local path="$1" entry dir level lib
  for entry in "${layers[@]}"; do
    read -r dir level lib <<<"$entry"
    case "$path" in "$dir"/*) echo "$level"; return;; esac
  done
}

sources() { find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) | sort; }

# Every header of the layer folders by its name (each library exports its own folder).
declare -A by_name=()
for entry in "${layers[@]}"; do
  read -r dir level lib <<<"$entry"
  while IFS= read -r file; do by_name["$(basename "$file")"]="$file"; done < <(sources "$dir")
done

# Where a quoted include resolves: beside the file, from the repository root, or by its name.
resolve() {
  local from="$1" inc="$2"
  if [ -f "$(dirname "$from")/$inc" ]; then echo "$(dirname "$from")/$inc"; return; fi
  if [ -f "$inc" ]; then echo "$inc"; return; fi
  echo "${by_name[$(basename "$inc")]:-}"
}

for entry in "${layers[@]}"; do
  read -r dir level lib <<<"$entry"
  while IFS= read -r file; do
    if [ "$level" -eq 0 ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
      complain "$file: the codecs include no Qt"
    fi
    while IFS= read -r inc; do
      [ -n "$inc" ] || continue
      if [ "$level" -lt 3 ] && [ "$(basename "$inc")" = MainForm.h ]; then
        complain "$file includes the main window ($inc)"
        continue
      fi
      target="$(resolve "$file" "$inc")"
      [ -n "$target" ] || continue
      to="$(layer_of_dir "$target")"
      [ -n "$to" ] || continue
      if [ "$to" -gt "$level" ]; then
        complain "$file (layer $level) includes $target (layer $to)"
      fi
      # The two page folders sit side by side; only the CTA page may use the base pages.
      case "$file:$target" in pages/base/*:pages/cea/*) complain "$file includes $target";; esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(sources "$dir")

  # The libraries a folder's CMakeLists.txt links, each looked up in the table.
  cmake_file="$dir/CMakeLists.txt"
  [ -f "$cmake_file" ] || cmake_file="$(dirname "$dir")/CMakeLists.txt"
  linked="$(tr '\n' ' ' <"$cmake_file" | grep -oE 'target_link_libraries\([^)]*\)' || true)"
  for other in "${layers[@]}"; do
    read -r odir olevel olib <<<"$other"
    if [ "$olevel" -gt "$level" ] && grep -qE "[[:space:](]$olib([[:space:])]|$)" <<<"$linked"; then
      complain "$cmake_file: $lib (layer $level) links $olib (layer $olevel)"
    fi
  done
  if [ "$lib" = kestrune_base_pages ] && grep -qE "[[:space:](]kestrune_cea_pages([[:space:])]|$)" <<<"$linked"; then
    complain "$cmake_file: the base pages link the CTA pages"
  fi
done

[ "$fail" -eq 0 ] && echo "layers: every include and link points down"
exit "$fail"
