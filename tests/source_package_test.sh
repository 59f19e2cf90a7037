#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: source_package_test.sh cmake build-dir tarball source-dir work-dir
# Builds the source tarball and checks it: files and folders alone, owned
# by root, 0644 or 0755, in name order, with LICENSE and the sources and no build folder
# or version control; from a git checkout, exactly the files of the commit
# checked out.
set -eu
cmake=$1 build=$2 tgz=$3 source=$4 work=$5
fail() { echo "$*"; exit 1; }
rm -rf "$tgz" "$work"
mkdir -p "$work"
"$cmake" --build "$build" --target dist >/dev/null
[ -f "$tgz" ] || fail "the dist target made no $tgz"

odd=$(tar --numeric-owner -tvzf "$tgz" |
    awk '!($1 ~ /^-rw(-|x)r-(-|x)r-(-|x)$/ || $1 == "drwxr-xr-x") || $2 != "0/0"')
[ -z "$odd" ] || fail "$tgz holds, not as a file or folder of root's, 0644 or 0755: $odd"
tar tzf "$tgz" | grep -v '/$' >"$work/files"
LC_ALL=C sort -c "$work/files" || fail "$tgz is not in name order"
top=${tgz##*/}
top=${top%.tar.gz}
files=$(sed "s|^$top/||" "$work/files")
for f in LICENSE README.md CMakeLists.txt src/t.cpp; do
	echo "$files" | grep -qx "$f" || fail "$tgz lacks $f"
done
bad=$(echo "$files" | grep -E '(^|/)(\.git|CMakeCache\.txt|_CPack_Packages)(/|$)' || true)
[ -z "$bad" ] || fail "$tgz holds: $bad"

# The commit's files, where the sources are a checkout of their own; one
# that git would not read stopped the dist target above.
if [ -z "$(sh "$source/cmake/checkout.sh" "$source")" ]; then
	echo "skipped: $source is not a git checkout, whose files to list"
	exit 77
fi
tracked=$(git -C "$source" ls-tree -r --name-only HEAD)
[ "$files" = "$tracked" ] || fail "$tgz holds other files than HEAD: $(
	echo "$files" >"$work/files"
	echo "$tracked" | diff "$work/files" - || true)"

# Runs at once each make the whole tarball, and leave nothing beside it.
name=${tgz##*/}
bash "$source/cmake/dist.sh" "$source" "$top" 0 "$work/alone.tar.gz"
for _ in 1 2 3 4 5 6 7 8; do
	bash "$source/cmake/dist.sh" "$source" "$top" 0 "$work/$name" &
	bash "$source/cmake/dist.sh" "$source" "$top" 0 "$work/$name" ||
		fail "dist.sh failed beside another run"
	wait $! || fail "dist.sh failed beside another run"
	cmp -s "$work/alone.tar.gz" "$work/$name" ||
		fail "two runs at once made another tarball than one alone"
done
[ "$(find "$work" -mindepth 1 -maxdepth 1 -name "$name*" | wc -l)" -eq 1 ] ||
	fail "runs at once left: $(ls "$work")"
