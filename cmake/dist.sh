#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# usage: dist.sh source-dir name release-epoch tarball
# Writes the source tarball, every file under the folder NAME: in a git
# checkout of its own, git archive of the commit checked out, HEAD, with the
# commit's time and ID; outside one, every file but those of .git and of
# build folders (any folder with a CMakeCache.txt), in name order, owned by
# root, stamped with SOURCE_DATE_EPOCH or else RELEASE-EPOCH.  Files are
# 0644 or 0755 and gzip stores no name or time: the same sources give the
# same bytes.  It takes the tarball's name only once whole.
set -euo pipefail
source=$1 name=$2 tarball=$4
here=$(dirname "$0")
epoch=$(sh "$here/epoch.sh" "$3")
checkout=$(sh "$here/checkout.sh" "$source")
work=$(mktemp -d "$tarball.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$source"
if [ -n "$checkout" ]; then
	git -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD
else
	find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) \
	    -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z |
	    tar --create --null --files-from=- --format=gnu \
		--owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
		--mtime="@$epoch" --transform="s,^,$name/,"
fi | gzip -9n >"$work/tarball"
mv "$work/tarball" "$tarball"
