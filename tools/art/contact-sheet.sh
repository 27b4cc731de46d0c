#!/usr/bin/env bash
# Renders every SVG under assets/art into one labelled PNG for review.
#   tools/art/contact-sheet.sh [OUT.png] [GROUP ...]    (default: build/contact-sheet.png)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/build/contact-sheet.png}"
shift || true
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (Debian package librsvg2-bin)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
sheet="$(mktemp --suffix=.svg)"
trap 'rm -f "$sheet"' EXIT
python3 "$here/contact_sheet.py" "$sheet" "$@"
rsvg-convert -o "$out" "$sheet"
echo "contact sheet: $out"
