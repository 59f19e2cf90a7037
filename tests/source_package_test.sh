#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: source_package_test.sh cpack build-dir work-dir source-dir
# Builds the source tarball and checks that it holds no build folder,
# version control or editor files, and every file that git tracks.
set -eu
cpack=$1 build=$2 work=$3 source=$4
rm -rf "$work"
mkdir -p "$work"
"$cpack" --config "$build/CPackSourceConfig.cmake" -B "$work" >/dev/null

fail() { echo "$*"; exit 1; }
tgz=$(ls "$work"/*.tar.gz)
files=$(tar tzf "$tgz" | sed 's|^[^/]*/||')
for f in LICENSE README.md CMakeLists.txt src/t.cpp; do
	echo "$files" | grep -qx "$f" || fail "$tgz lacks $f"
done
bad=$(echo "$files" | grep -E '(^|/)(\.git|build(-[^/]*)?|_CPack_Packages)(/|$)|~$|\.sw[op]$|(^|/)#|(^|/)\.#|\.orig$|\.rej$|CMakeCache\.txt$' || true)
[ -z "$bad" ] || fail "$tgz holds: $bad"

# What git tracks, where the sources are a checkout of their own.
. "${0%/*}/need.sh"
need git
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [ "$top" != "$(cd "$source" && pwd -P)" ]; then
	echo "skipped: $source is not a git checkout, whose tracked files to list"
	exit 77
fi
git -C "$source" ls-files | while read -r f; do
	echo "$files" | grep -qxF "$f" || fail "$tgz lacks $f, which git tracks"
done
