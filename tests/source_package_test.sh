#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: source_package_test.sh cmake build-dir tarball source-dir work-dir
# Builds the source tarball and checks it: files alone, owned by root, 0644
# or 0755, in name order, with LICENSE and the sources and no build folder
# or version control; from a git checkout, exactly the files git tracks.
set -eu
cmake=$1 build=$2 tgz=$3 source=$4 work=$5
fail() { echo "$*"; exit 1; }
rm -rf "$tgz" "$work"
mkdir -p "$work"
"$cmake" --build "$build" --target dist >/dev/null
[ -f "$tgz" ] || fail "the dist target made no $tgz"

odd=$(tar tvzf "$tgz" | awk '$1 !~ /^-rw(-|x)r-(-|x)r-(-|x)$/ || $2 != "0/0"')
[ -z "$odd" ] || fail "$tgz holds, not as a plain file of root's, 0644 or 0755: $odd"
tar tzf "$tgz" >"$work/files"
LC_ALL=C sort -c "$work/files" || fail "$tgz is not in name order"
top=${tgz##*/}
top=${top%.tar.gz}
files=$(sed "s|^$top/||" "$work/files")
for f in LICENSE README.md CMakeLists.txt src/t.cpp; do
	echo "$files" | grep -qx "$f" || fail "$tgz lacks $f"
done
bad=$(echo "$files" | grep -E '(^|/)(\.git|CMakeCache\.txt|_CPack_Packages)(/|$)' || true)
[ -z "$bad" ] || fail "$tgz holds: $bad"

# What git tracks, where the sources are a checkout of their own; one that
# git would not read stopped the dist target above.
if [ -z "$(sh "$source/cmake/checkout.sh" "$source")" ]; then
	echo "skipped: $source is not a git checkout, whose tracked files to list"
	exit 77
fi
tracked=$(git -C "$source" ls-files)
[ "$files" = "$tracked" ] || fail "$tgz holds other files than git tracks: $(
	echo "$files" >"$work/files"
	echo "$tracked" | diff "$work/files" - || true)"

# Runs at once each make the whole tarball, and leave nothing beside it.
name=${tgz##*/}
epoch=$(sh "$source/cmake/epoch.sh" 0)
bash "$source/cmake/dist.sh" "$source" "$top" "$epoch" "$work/alone.tar.gz"
for _ in 1 2 3 4 5 6 7 8; do
	bash "$source/cmake/dist.sh" "$source" "$top" "$epoch" "$work/$name" &
	bash "$source/cmake/dist.sh" "$source" "$top" "$epoch" "$work/$name" ||
		fail "dist.sh failed beside another run"
	wait $! || fail "dist.sh failed beside another run"
	cmp -s "$work/alone.tar.gz" "$work/$name" ||
		fail "two runs at once made another tarball than one alone"
done
[ "$(find "$work" -mindepth 1 -maxdepth 1 -name "$name*" | wc -l)" -eq 1 ] ||
	fail "runs at once left: $(ls "$work")"

# A tracked file gone from the work tree is named, and no tarball made.
git clone --quiet "$source" "$work/clone"
rm "$work/clone/README.md"
! bash "$source/cmake/dist.sh" "$work/clone" "$top" "$epoch" "$work/gone.tar.gz" \
    2>"$work/stderr" || fail "dist.sh packed a work tree that lacks README.md"
grep -q 'README\.md' "$work/stderr" ||
	fail "dist.sh did not name README.md: $(cat "$work/stderr")"
[ -z "$(find "$work" -mindepth 1 -maxdepth 1 -name 'gone*')" ] ||
	fail "dist.sh left: $(ls "$work")"
