# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# Sourced by CI's steps: what several of them need, written once.
# contain ARG...: runs the step again in a PID and mount namespace of its
# own with a tmpfs on /tmp and on runc's /run/runc, unless it runs in its
# own: however it ends, SIGKILL too, the kernel ends all it started, and its
# mounts and files.  Sources in /tmp are bound at their place in the tmpfs.
# The first (the run's, or a step's run alone) also puts a tmpfs on
# /run/t-ci, $T_CI_RUN, which the steps it starts share: the release and
# its throwaway key, made once for the run, and gone with it.
contain() {
	[ "${T_CI_STEP-}" != "${0##*/}" ] || return 0
	export T_CI_STEP=${0##*/} TMPDIR=/tmp
	# shellcheck disable=SC2016 # for the shell in the namespace
	exec unshare --pid --fork --kill-child --mount --mount-proc --propagation private \
	    bash -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp && mkdir -p /run/runc &&
	    mount -t tmpfs -o mode=0700 tmpfs /run/runc && if [ -z "${T_CI_RUN-}" ]; then
	    mkdir -p /run/t-ci && mount -t tmpfs -o mode=0700 tmpfs /run/t-ci && export T_CI_RUN=/run/t-ci; fi &&
	    case $PWD in /tmp/*) mkdir -p "$PWD" && mount --no-canonicalize --bind . "$PWD"; esac &&
	    exec bash "$@"' - ".ci/${0##*/}" "$@"
}
export CONTAINERS_CONF=$PWD/.ci/containers.conf CONTAINERS_STORAGE_CONF=$PWD/.ci/storage.conf
# The releases the README names: oldstable, stable and testing.
# shellcheck disable=SC2034 # for the scripts that source this file
releases="bookworm trixie forky"
# readme_block NAME [FILE]: the command of the README's (or FILE's) block
# marked <!-- NAME -->: the marker, a ```sh line, the command's lines, ```,
# all indented as the marker is, as in a list.
readme_block() {
	awk -v marker="<!-- $1 -->" '
	found { if (substr($0, 1, length(indent)) != indent) exit 1; $0 = substr($0, length(indent) + 1) }
	found == 1 { if ($0 != "```sh") exit 1; found = 2; next }
	found == 2 && $0 == "```" { done = command != ""; exit }
	found == 2 { command = command $0 "\n"; next }
	{ indent = $0; sub(/[^ ].*/, "", indent) }
	substr($0, length(indent) + 1) == marker { found = 1 }
	END { if (done) printf "%s", command; exit !done }' "${2:-README.md}" ||
		{ echo "${2:-README.md}: no sh block <!-- $1 -->" >&2; return 1; }
}
# debian_mirror: the Debian archive that apt itself takes this machine's
# package lists from, as it says.
# shellcheck disable=SC2016 # apt's field, not the shell's
debian_mirror() {
	apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Label: Debian' |
	    awk 'NF && !found { print; found = 1 }
	    END { if (!found) { print "apt has no package list of a Debian archive" >"/dev/stderr"; exit 1 } }'
}
# cached NAME COMMAND...: has COMMAND..., given a path, make $cache/NAME
# where it is missing or a week old, so that it is renewed weekly: as
# NAME.part, renamed once whole, under a lock against two runs at once.
cache=${T_CI_CACHE:-/var/cache/t-ci}
cached() {
	local start=$SECONDS
	mkdir -p "$cache"
	(
		flock 9
		[ -z "$(find "$cache/$1" -maxdepth 0 -mtime -7 2>/dev/null)" ] || exit 0
		rm -rf "$cache/$1.part"
		"${@:2}" "$cache/$1.part"
		rm -rf "${cache:?}/$1"
		mv "$cache/$1.part" "$cache/$1"
		echo "${0##*/}: made $cache/$1 in $((SECONDS - start)) s" >&2
	) 9>"$cache/$1.lock"
}
# minimal_root RELEASE: prints the path of a minimal root of RELEASE for
# this machine's processor, a tarball made by mmdebstrap.
minimal_root() {
	cached "$1-minbase.tar.gz" make_root "$1"
	echo "$cache/$1-minbase.tar.gz"
}
make_root() {
	local options=()
	# The copy of testing's archive that CI reaches is past its Release
	# file's Valid-Until; the option stays in the root, for its apt-get.
	[ "$1" != forky ] || options=(--aptopt='Acquire::Check-Valid-Until "false"')
	mmdebstrap --variant=minbase "${options[@]}" --format=tar "$1" - \
	    "deb $(debian_mirror) $1 main" | gzip -n >"$2"
}
# The table of processors, as cmake/processor.sh reads it: processor ARCH
# COLUMN (folder and preset among them), processor list (all), processor
# foreign (those this machine does not run itself).
processor() { sh cmake/processor.sh "$@"; }
# built ARCH... [-- TARGET...]: builds TARGET... (or all) in each ARCH's
# build folder, configured first by its preset where it is not yet, so that
# each step works alone in a fresh clone.
built() {
	local arches=() arch folder
	while [ $# -gt 0 ] && [ "$1" != -- ]; do arches+=("$1"); shift; done
	[ $# -eq 0 ] || shift
	for arch in "${arches[@]}"; do
		folder=$(processor "$arch" folder)
		[ -f "$folder/CMakeCache.txt" ] || cmake --preset "$(processor "$arch" preset)" >/dev/null
		cmake --build "$folder" --parallel "$(nproc)" ${1+--target "$@"} >/dev/null
	done
}
# as_nobody COMMAND: COMMAND in bash as nobody, in its clone /tmp/nobody/t,
# with /tmp/nobody as its /tmp and HOME and a tmpfs on /dev/shm, where its
# rootless podman keeps state (XDG_RUNTIME_DIR) and locks, with CI's podman
# settings, and in namespaces that end podman's pause process with it.
as_nobody() {
	chown -R nobody:nogroup /tmp/nobody
	# shellcheck disable=SC2016 # for the shells below
	unshare --pid --fork --kill-child --mount-proc sh -c \
	    'mount --bind /tmp/nobody /tmp && mount -t tmpfs tmpfs /dev/shm && exec "$@"' - \
	    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp \
	    XDG_RUNTIME_DIR=/tmp/run bash -c 'mkdir -m 0700 /tmp/run && cd /tmp/t &&
	    export CONTAINERS_CONF=$PWD/.ci/containers.conf CONTAINERS_STORAGE_CONF=$PWD/.ci/storage.conf &&
	    eval "$1"' - "$1"
}
# changelog FIELD: the package's FIELD (Source, Version) as its changelog
# gives it.
changelog() { dpkg-parsechangelog -l packaging/changelog -S "$1"; }
# die MESSAGE: the step fails, saying why.
die() { echo "${0##*/}: FAILED: $*" >&2; exit 1; }
# check WHAT STATUS STDOUT STDERR COMMAND...: COMMAND, with no input, must
# end with STATUS and write exactly STDOUT and STDERR; ok WHAT COMMAND...:
# exactly "ok" and a newline, and status 0.
check() {
	local status=0
	"${@:5}" >/tmp/check.out 2>/tmp/check.err </dev/null || status=$?
	{ [ "$status" = "$2" ] && cmp -s /tmp/check.out <(printf %s "$3") && cmp -s /tmp/check.err <(printf %s "$4"); } ||
		die "$1: status $status (not $2); stdout: $(od -c /tmp/check.out | head -n 4); stderr: $(cat /tmp/check.err)"
	echo "${0##*/}: $1: status $status, stdout and stderr as they must be"
}
ok() { check "$1" 0 $'ok\n' '' "${@:2}"; }
# registry: starts a registry of the step's own, in memory, on 127.0.0.1
# over http, and prints its address.
registry() {
	echo '{version: 0.1, http: {addr: "127.0.0.1:0"}, storage: {inmemory: {}}}' >/tmp/registry.yml
	docker-registry serve /tmp/registry.yml >/tmp/registry.log 2>&1 &
	timeout 30 sh -c 'until grep -q "listening on" /tmp/registry.log; do sleep 0.1; done' ||
		die "docker-registry: $(cat /tmp/registry.log)"
	sed -n 's/.*listening on \([0-9.:]*\).*/\1/p' /tmp/registry.log
}
# root_image RELEASE: prints the name of podman's image of a minimal root of
# RELEASE, imported from its tarball.
root_image() {
	podman import --quiet "$(minimal_root "$1")" "t-root:$1" >/dev/null
	echo "t-root:$1"
}
# same A B FILE...: each FILE is the same bytes in the folders A and B;
# diffoscope shows how those that are not differ.
same() {
	local file differ=()
	for file in "${@:3}"; do
		cmp -s "$1/$file" "$2/$file" || { differ+=("$file"); diffoscope "$1/$file" "$2/$file" || true; }
	done
	[ ${#differ[@]} -eq 0 ] || { echo "${0##*/}: $1 and $2 differ in ${differ[*]}" >&2; return 1; }
}
# key NAME: prints the fingerprint of the signing key NAME@t.invalid in
# GNUPGHOME, made there, a new folder, where GNUPGHOME is missing.
key() {
	[ -d "$GNUPGHOME" ] || { mkdir -m 0700 "$GNUPGHOME" &&
		gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <$1@t.invalid>" ed25519 sign never; }
	gpg --batch --quiet --with-colons --list-secret-keys "$1@t.invalid" |
	    awk -F: '$1 == "fpr" { print $10; found = 1; exit } END { exit !found }'
}
# contributing NAME: CONTRIBUTING's NAME command, its words in capitals
# taken from the variables of those names.
# shellcheck disable=SC2016 # for the command's shell
contributing() {
	readme_block "$1 command" CONTRIBUTING.md | sed 's/\<KEY\>/"$KEY"/g; s/\<FOLDER\>/"$FOLDER"/g;
	    s/\<REGISTRY\>/"$REGISTRY"/g; s/\<VERSION\>/"$VERSION"/g; s/"CHANGE"/"$CHANGE"/g'
}
# run_key: the fingerprint of the run's throwaway key, in $T_CI_RUN/gnupg.
run_key() { GNUPGHOME=$T_CI_RUN/gnupg key release; }
# released: prints the folder of the run's release of this commit, made
# where it is missing by CONTRIBUTING's release command in a clone, signed
# by the run's key: the one release that every step which checks a
# release's files checks.  Its progress goes to stderr.
released() {
	local folder=$T_CI_RUN/release
	(
		flock 9
		[ ! -d "$folder" ] || exit 0
		rm -rf "$T_CI_RUN/src"
		git clone --quiet "$PWD" "$T_CI_RUN/src"
		cd "$T_CI_RUN/src" && GNUPGHOME=$T_CI_RUN/gnupg KEY=$(run_key) FOLDER=$folder \
		    bash -c "$(contributing release)" >&2
	) 9>"$T_CI_RUN/release.lock"
	echo "$folder"
}
