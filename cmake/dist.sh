#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# usage: dist.sh source-dir name epoch tarball
# Writes the source tarball: every file git tracks, where the sources are a
# checkout of their own, or else every file but those of .git and of build
# folders (any folder with a CMakeCache.txt), under the folder NAME.  The
# files go in name order, owned by root, 0644 or 0755, stamped with
# SOURCE_DATE_EPOCH or else EPOCH, and gzip stores no name or time: the
# same sources give the same bytes.
set -euo pipefail
source=$1 name=$2 epoch=${SOURCE_DATE_EPOCH:-$3} tarball=$4
cd "$source"

files() {
	if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
		git ls-files -z
	else
		find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) \
		    -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z
	fi
}
files | tar --create --null --files-from=- --format=gnu \
    --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
    --mtime="@$epoch" --transform="s,^,$name/," | gzip -9n >"$tarball.part"
mv "$tarball.part" "$tarball"
