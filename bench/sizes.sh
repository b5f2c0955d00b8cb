#!/usr/bin/env bash
# Stripped sizes of the client and the bare host, and of the Windows executable if built; the
# sizes of the packages of scripts/package if built.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
row() { printf '| %s | %s bytes (%s KiB) |\n' "$1" "$2" "$(( $2 / 1024 ))"; }
echo "| binary | stripped size |"
echo "|---|---|"
for name in qiro-ops-desktop bare-host; do
  strip -o "$tmp/$name" "build/linux/bin/$name"
  row "$name (Linux)" "$(stat -c %s "$tmp/$name")"
done
exe=build/windows/bin/qiro-ops-desktop.exe
if [ -f "$exe" ]; then
  x86_64-w64-mingw32-strip -o "$tmp/client.exe" "$exe"
  row "qiro-ops-desktop.exe (Windows, static)" "$(stat -c %s "$tmp/client.exe")"
fi
helper=build/windows/bin/qiro-ops-webview2-setup.exe
if [ -f "$helper" ]; then
  row "qiro-ops-webview2-setup.exe (the installers' WebView2 step)" "$(stat -c %s "$helper")"
fi
# The packages as scripts/package leaves them (not stripped again: their own size).
for package in build/packages/qiro-ops-desktop[-_]*; do
  if [ -f "$package" ]; then
    row "$(basename "$package") (package)" "$(stat -c %s "$package")"
  fi
done
