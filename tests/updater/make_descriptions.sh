#!/bin/sh
# The signed descriptions of the reader's tests: one genuine release, and genuine
# signatures over releases the updater must still refuse.
#   make_descriptions.sh SIGN_SCRIPT KEY OTHER_KEY OUTPUT_DIR
set -eu
sign=$1 key=$2 other_key=$3 out=$4
mkdir -p "$out"
printf 'the installer of a release\n' > "$out/installer.exe"
path=/releases/tarnwick-1.8.0-setup.exe
"$sign" "$key" "$out/installer.exe" tarnwick 1.8.0 $path 2030-01-01T00:00:00Z "$out/genuine.txt"
"$sign" "$other_key" "$out/installer.exe" tarnwick 1.8.0 $path 2030-01-01T00:00:00Z "$out/other-key.txt"
"$sign" "$key" "$out/installer.exe" tarnwick 1.7.1 $path 2030-01-01T00:00:00Z "$out/same-version.txt"
"$sign" "$key" "$out/installer.exe" tarnwick 1.6.9 $path 2030-01-01T00:00:00Z "$out/older.txt"
"$sign" "$key" "$out/installer.exe" tarnwick 1.8.0 $path 2026-01-01T00:00:00Z "$out/expired.txt"
"$sign" "$key" "$out/installer.exe" tarnwick-pro 1.8.0 $path 2030-01-01T00:00:00Z "$out/other-product.txt"
