#!/usr/bin/env bash
# Rewrites tests/nrbf/fixtures/ with streams the standard BinaryFormatter (Mono) writes for the
# oracle's cases, each with the formatter's text dump of it. Needs mono and mcs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../fixtures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mcs -nologo -target:library -out:"$work/Flipline.Extra.dll" "$here/extra_library.cs"
mcs -nologo -out:"$work/Assembly-CSharp.exe" -r:"$work/Flipline.Extra.dll" \
  "$here/oracle.cs" "$here/dump.cs" "$here/save_classes.cs" "$here/rich_cases.cs"
# Local DateTimes are stored as given, but keep the zone fixed all the same.
TZ=UTC mono "$work/Assembly-CSharp.exe" write "$work/cases"
mkdir -p "$out"
rm -f "$out"/*.bin "$out"/*.txt
cp "$work/cases"/* "$out"/
echo "wrote $(ls "$out" | wc -l) files to $out"
