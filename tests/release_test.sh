#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: release_test.sh source-dir work-dir
# The release command's refusals, which come before any build: no KEY, a
# key gpg does not know, one without its secret part, a FOLDER that exists,
# a checkout with a change, and one with an untracked file.  Each must stop
# with status 1 and its message, write nothing beside FOLDER and start no
# build, whose clone would be in its TMPDIR.  The keys are made here, in a
# keyring of the test's own.
set -eu
source=$1 work=$2
# shellcheck source-path=SCRIPTDIR source=need.sh
. "${0%/*}/need.sh"
need gpg gpgconf git
if [ ! -e "$source/.git" ]; then
	echo "skipped: $source is not a git checkout, which a release is made of"
	exit 77
fi
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/tmp"
export GNUPGHOME="$work/gnupg"
mkdir -m 0700 "$GNUPGHOME" "$work/other"
# gpg starts an agent for each keyring; they end with the test.
trap 'gpgconf --kill all; GNUPGHOME=$work/other gpgconf --kill all' EXIT
key() {
	gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <$1@t.invalid>" ed25519 sign never
	gpg --batch --quiet --with-colons --list-keys "$1@t.invalid" | awk -F: '$1 == "fpr" { print $10; exit }'
}
signer=$(key release)
# Another key, whose public part alone is in the keyring.
other=$(GNUPGHOME=$work/other key other)
GNUPGHOME=$work/other gpg --batch --export "$other" | gpg --batch --quiet --import
# refused WHAT MESSAGE CHECKOUT KEY: the release command of CHECKOUT, for KEY
# and a FOLDER of its own, must refuse with MESSAGE, and leave FOLDER's
# parent and TMPDIR as they were.
n=0
refused() {
	n=$((n + 1))
	mkdir -p "$work/out/$n"
	[ "$1" != "a FOLDER that exists" ] || mkdir "$work/out/$n/release"
	before=$(ls -A "$work/out/$n")
	status=0
	TMPDIR=$work/tmp "$3/packaging/release" "$4" "$work/out/$n/release" >"$work/out/$n.log" 2>&1 || status=$?
	{ [ "$status" -eq 1 ] && grep -qF -- "$2" "$work/out/$n.log"; } ||
		fail "$1: status $status, not 1 with \"$2\": $(cat "$work/out/$n.log")"
	[ "$(ls -A "$work/out/$n")" = "$before" ] || fail "$1: it wrote $(ls -A "$work/out/$n")"
	[ -z "$(ls -A "$work/tmp")" ] || fail "$1: it started a build: $(ls -A "$work/tmp")"
	echo "$1: refused, status 1, nothing written or built: $(cat "$work/out/$n.log")"
}
refused "no KEY" "no KEY" "$source" ""
refused "an unknown key" 'no key "unknown@t.invalid"' "$source" unknown@t.invalid
refused "a key without its secret part" "has no secret part" "$source" "$other"
refused "a FOLDER that exists" "exists: name a new folder" "$source" "$signer"
# A clone of the commit, with this release command committed in it.
git clone --quiet "$source" "$work/t"
cp "$source/packaging/release" "$work/t/packaging/release"
git -C "$work/t" -c user.name=test -c user.email=test@t.invalid commit --quiet --allow-empty -am "This release command"
echo >>"$work/t/README.md"
refused "a checkout with a change" "the checkout has changes" "$work/t" "$signer"
git -C "$work/t" checkout --quiet README.md
touch "$work/t/notes.txt"
refused "a checkout with an untracked file" "untracked files" "$work/t" "$signer"
