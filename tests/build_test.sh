#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: build_test.sh elsewhere|without-gtest|origin-token|refused-checkout|clang
#            cmake source-dir build-dir tarball work-dir compiler libc
#            [musl-include musl-lib]
# Builds t again, as this build was configured, where a user might:
#   elsewhere      from the source tarball unpacked in a folder whose name
#                  has spaces, + and parentheses, with musl (if t has it)
#                  copied into such a folder as musl installs itself and
#                  named by T_MUSL_ROOT; t must run and its tests pass
#                  there, and the source tarball made there hold the files
#                  of the one it came from.
#   without-gtest  from these sources, with GoogleTest hidden: t must build
#                  and run, and the tests fail, saying what is missing.
#   origin-token   from these sources, where git says that origin is an
#                  address with a password, as a CI service's clone has,
#                  and with ", \ and $ in the image's source label: the
#                  packages, the source tarball and the image's folder are
#                  made, and the password must be nowhere in what the
#                  build wrote, nor the builder's home or work folder in
#                  what it hands out.
#   refused-checkout  as root, from a clone of these sources that another
#                  user owns, which git will not read for root: the dist
#                  target must stop with git's own words and remedy, and
#                  make no source tarball.  Skipped for other users, who
#                  cannot make such a clone.
#   clang          from these sources, with clang++ for the compiler: t
#                  must run and its tests pass.  Skipped where clang++ is
#                  not installed, in CI too: it is no prerequisite.
set -eu
mode=$1 cmake=$2 source=$3 build=$4 tarball=$5 work=$6
musl_include=${9-} musl_lib=${10-}
# cmake's own ctest is beside it.
bin=$(dirname "$cmake")
set -- "-DCMAKE_CXX_COMPILER=$7" "-DT_LIBC=$8"
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"

if [ "$mode" = elsewhere ]; then
	src="$work/c++ (copy)/t"
	mkdir -p "$src"
	"$cmake" --build "$build" --target dist >/dev/null
	tar xzf "$tarball" --strip-components=1 -C "$src"
	musl=
	if [ -n "$musl_lib" ]; then
		musl="$work/musl + (own)"
		mkdir -p "$musl/lib"
		cp -R "$musl_include" "$musl/include"
		cp "$musl_lib"/*.o "$musl_lib"/libc.a "$musl/lib"
		set -- "$@" "-DT_MUSL_ROOT=$musl"
	fi
	cd "$src"
	"$cmake" --preset default "$@" >"$work/configure.log" 2>&1 ||
		fail "configure failed: $(cat "$work/configure.log")"
	if [ -n "$musl" ]; then
		# Either missing fails: A && B || fail is meant here.
		# shellcheck disable=SC2015
		grep -qF "t: static PIE with musl" "$work/configure.log" &&
		    grep -qF -- "-B$musl/lib/" build/src/CMakeFiles/t.dir/link.txt ||
			fail "not linked with $musl: $(cat build/src/CMakeFiles/t.dir/link.txt)"
	fi
	"$cmake" --build --preset default >"$work/build.log" 2>&1 ||
		fail "build failed: $(cat "$work/build.log")"
	[ "$(build/t)" = ok ] || fail "$src/build/t did not print ok"
	# All but these tests, which would build again, and again.
	"$bin/ctest" --preset default -E '^Build\.' >"$work/test.log" 2>&1 ||
		fail "tests failed in $src: $(cat "$work/test.log")"
	# Made again from what it holds, where no git lists the files and a
	# build folder sits among them, it holds the same files.
	"$cmake" --build --preset default --target dist >/dev/null
	mkdir "$work/again"
	tar xzf "build/${tarball##*/}" -C "$work/again"
	mkdir "$work/first"
	tar xzf "$tarball" -C "$work/first"
	diff -r "$work/first" "$work/again" ||
		fail "the source tarball made from $tarball holds other files"
	exit 0
fi

if [ "$mode" = origin-token ]; then
	# shellcheck source-path=SCRIPTDIR source=need.sh
	. "${0%/*}/need.sh"
	need dpkg-deb
	token=ci-bot-password-3f9c1
	export GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=remote.origin.url
	export GIT_CONFIG_VALUE_0="https://ci-bot:$token@git.example.org/t.git"
	# $HOME is text here, which the build must not expand.
	# shellcheck disable=SC2016
	url='https://example.org/t "quoted" back\slash $HOME'
	# The builder's home, where a build that read it would show it.
	export HOME="$work/home"
	mkdir -p "$HOME"
	dir="$work/build"
	"$cmake" -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" \
	    -DBUILD_TESTING=OFF "-DT_SOURCE_URL=$url" >"$work/configure.log" 2>&1 ||
		fail "configure failed: $(cat "$work/configure.log")"
	for target in all dist deb tarball; do
		"$cmake" --build "$dir" --target "$target" >"$work/build.log" 2>&1 ||
			fail "build of $target failed: $(cat "$work/build.log")"
	done
	found=$(grep -rlF "$token" "$work" || true)
	[ -z "$found" ] || fail "the password is in: $found"
	# What is handed out, unpacked.
	out=$work/handed-out
	mkdir -p "$out/deb" "$out/tgz" "$out/dist"
	dpkg-deb -R "$dir"/*.deb "$out/deb"
	tar xzf "$dir"/*-Linux-*.tar.gz -C "$out/tgz"
	for f in "$dir"/*.tar.gz; do
		case $f in *-Linux-*) ;; *) tar xzf "$f" -C "$out/dist" ;; esac
	done
	[ ! -d "$dir/image" ] || cp -R "$dir/image" "$out/image"
	found=$(grep -rlF "$work" "$out" || true)
	[ -z "$found" ] || fail "$work is in: $found"
	exit 0
fi

if [ "$mode" = clang ]; then
	if ! command -v clang++ >/dev/null 2>&1; then
		echo "skipped: clang++ is not installed (apt-get install clang)"
		exit 77
	fi
	dir=$work/build
	"$cmake" -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" \
	    -DCMAKE_CXX_COMPILER=clang++ >"$work/configure.log" 2>&1 ||
		fail "configure failed: $(cat "$work/configure.log")"
	"$cmake" --build "$dir" >"$work/build.log" 2>&1 ||
		fail "build failed: $(cat "$work/build.log")"
	[ "$("$dir/t")" = ok ] || fail "$dir/t did not print ok"
	"$bin/ctest" --test-dir "$dir" --output-on-failure -E '^Build\.' \
	    >"$work/test.log" 2>&1 || fail "tests failed: $(cat "$work/test.log")"
	exit 0
fi

if [ "$mode" = refused-checkout ]; then
	if [ "$(id -u)" -ne 0 ]; then
		echo "skipped: only root can make a clone that another user owns"
		exit 77
	fi
	if [ ! -e "$source/.git" ]; then
		echo "skipped: $source is not a git checkout to clone"
		exit 77
	fi
	clone=$work/clone
	git clone --quiet "$source" "$clone"
	chown -R nobody "$clone"
	if git -C "$clone" rev-parse --show-toplevel >/dev/null 2>&1; then
		echo "skipped: git here reads checkouts of other users (safe.directory)"
		exit 77
	fi
	dir=$work/build
	"$cmake" -S "$clone" -B "$dir" -DBUILD_TESTING=OFF "$@" \
	    >"$work/configure.log" 2>&1 ||
		fail "configure failed: $(cat "$work/configure.log")"
	# said LOG: git's words and remedy are in it.
	said() {
		# Either missing fails: A && B || fail is meant here.
		# shellcheck disable=SC2015
		grep -q 'dubious ownership' "$1" && grep -q 'safe.directory' "$1" ||
			fail "it did not say why: $(cat "$1")"
	}
	! "$cmake" --build "$dir" --target dist >"$work/dist.log" 2>&1 ||
		fail "the dist target packed a checkout git does not read"
	said "$work/dist.log"
	! ls "$dir"/*.tar.gz* >/dev/null 2>&1 || fail "dist left: $(ls "$dir")"
	exit 0
fi

dir="$work/build"
"$cmake" -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/configure.log" 2>&1 ||
	fail "configure failed: $(cat "$work/configure.log")"
grep -q 't_test.*needs GoogleTest.*left out' "$work/configure.log" ||
	fail "configure did not say the tests are left out: $(cat "$work/configure.log")"
"$cmake" --build "$dir" >"$work/build.log" 2>&1 ||
	fail "build failed: $(cat "$work/build.log")"
[ "$("$dir/t")" = ok ] || fail "$dir/t did not print ok"
! "$bin/ctest" --test-dir "$dir" --output-on-failure -E '^Build\.' \
    >"$work/test.log" 2>&1 || fail "ctest passed without GoogleTest"
grep -q 'needs GoogleTest' "$work/test.log" ||
	fail "ctest did not say what is missing: $(cat "$work/test.log")"
