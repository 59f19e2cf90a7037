# SPDX-License-Identifier: ISC
# Sourced by CI's scripts that make roots, mount, register emulators or
# start daemons: what they share, so that it is written once.

# debian_mirror: prints the Debian archive that this machine's apt sources
# name, in either format apt reads, or stops saying there is none: the
# roots are made from what this machine is known to reach.
debian_mirror() {
	local mirror
	mirror=$({
		sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources |
		    tr ' ' '\n'
		awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/) { print $i; break } }' \
		    /etc/apt/sources.list /etc/apt/sources.list.d/*.list
	} 2>/dev/null | grep -m 1 '/debian/*$' || true)
	if [ -z "$mirror" ]; then
		echo "${0##*/}: this machine's apt sources name no Debian archive" >&2
		return 1
	fi
	echo "$mirror"
}

# work_folder NAME: prints a new folder for this run, /tmp/t-NAME.PID.XXXXXX.
# First it removes what runs of NAME that were killed before their cleanup
# (by SIGKILL, say) left behind: processes still using their folders,
# mounts in them, the folders, and the emulators they registered.  A run
# whose process is alive is left alone.
work_folder() {
	local dir pid p
	for dir in /tmp/t-"$1".*; do
		[ -d "$dir" ] || continue
		pid=${dir#/tmp/t-"$1".}
		pid=${pid%%.*}
		case $pid in '' | *[!0-9]*) continue ;; esac
		! kill -0 "$pid" 2>/dev/null || continue
		echo "${0##*/}: removing what a run killed before its end left: $dir" >&2
		# Daemons that name their PID in a file there, and processes
		# that name the folder or run in a root inside it.
		find "$dir" -xdev -name '*.pid' -type f -exec cat {} + 2>/dev/null |
		    while read -r p; do kill -KILL "$p" 2>/dev/null || true; done
		for p in /proc/[0-9]*; do
			if grep -qaF "$dir" "$p/cmdline" 2>/dev/null ||
			    [[ "$(readlink "$p/root" 2>/dev/null)" == "$dir"/* ]]; then
				kill -KILL "${p#/proc/}" 2>/dev/null || true
			fi
		done
		awk -v d="$dir" 'index($5, d "/") == 1 { print $5 }' /proc/self/mountinfo |
		    sort -r | while read -r p; do umount -l "$p" || true; done
		rm -rf --one-file-system "$dir" || true
	done
	for p in "$binfmt"/t-*-[0-9]*; do
		[ -f "$p" ] || continue
		! kill -0 "${p##*-}" 2>/dev/null || continue
		echo -1 >"$p" || true
	done
	mktemp -d "/tmp/t-$1.$$.XXXXXX"
}

# part_files FOLDER: removes the .part files there of runs that are gone:
# FILE.PID.part, written by run PID until it was whole.
part_files() {
	local f pid
	for f in "$1"/*.[0-9]*.part; do
		[ -e "$f" ] || continue
		pid=${f%.part}
		pid=${pid##*.}
		! kill -0 "$pid" 2>/dev/null || continue
		echo "${0##*/}: removing what a run killed before its end left: $f" >&2
		rm -f "$f"
	done
}

# The table of processors, from the project's top folder, where the scripts
# run.  processor ARCH FIELD prints FIELD (debian, cmake, preset, triplet,
# musl, platform, emulator, register or bits) of Debian's ARCH; processors
# prints Debian's names, and foreign_processors those of the processors
# this machine's does not run itself, a line each.
processor_table=cmake/processors
processor() {
	sh cmake/processor.sh "$@"
}
processors() {
	awk '!/^#/ && NF { print $1 }' "$processor_table"
}
foreign_processors() {
	awk -v machine="$(uname -m)" '
		!/^#/ && NF && index("," $2 ",", "," machine ",") == 0 { print $1 }' \
	    "$processor_table"
}
# build_folder ARCH: the folder its preset builds in.
build_folder() {
	local preset
	preset=$(processor "$1" preset)
	if [ "$preset" = default ]; then echo build; else echo "build-$preset"; fi
}

# binfmt_register NAME: has the kernel run the programs of every foreign
# processor with Debian's static qemu-user emulator, whatever binfmt_misc
# holds: Debian's entry (static, and F, opened now, for containers and
# chroots that cannot see it) under the name t-NAME-ARCH-PID.  The newest
# entry for a format is the one the kernel takes, so an entry already
# there, however made, is left as it is and takes over again once this one
# goes.  binfmt_misc is mounted if it is not.  binfmt_release undoes what
# was done, and no more.
binfmt=/proc/sys/fs/binfmt_misc
binfmt_mounted=
binfmt_entries=()
binfmt_register() {
	if ! mountpoint -q "$binfmt"; then
		mount -t binfmt_misc binfmt_misc "$binfmt"
		binfmt_mounted=1
	fi
	local arch emulator entry
	for arch in $(foreign_processors); do
		emulator=$(processor "$arch" emulator)
		entry=t-$1-$arch-$$
		sed "s/^:$emulator:/:$entry:/" "/usr/lib/binfmt.d/$emulator.conf" \
		    >"$binfmt/register"
		binfmt_entries+=("$entry")
	done
}
binfmt_release() {
	local entry
	for entry in "${binfmt_entries[@]}"; do
		echo -1 >"$binfmt/$entry" || true
	done
	binfmt_entries=()
	[ -z "$binfmt_mounted" ] || umount "$binfmt" || true
	binfmt_mounted=
}

# The ordinary user who runs the README's steps that need no root, in a
# clone of the commit in their home.
builder=builder
builder_clone=/home/$builder/t

# step_runner WHO: sets runner, the command that runs a README step as WHO,
# root or user: with CI=true and an otherwise clean environment.
step_runner() {
	local home=/root
	runner=()
	if [ "$1" = user ]; then
		runner=(setpriv --reuid="$builder" --regid="$builder" --init-groups)
		home=/home/$builder
	fi
	runner+=(/usr/bin/env -i HOME="$home" CI=true
	    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
}

# readme_steps README: the README's commands in the order a user takes
# them, each followed by its check, a line each: the step's name, who runs
# it, root or user, and the command, tab-separated.  What needs root is
# what the README says needs it: the prerequisites, installing and
# removing; the rest runs as an ordinary user, in their own clone.
readme_steps() {
	local name who command
	while read -r who name; do
		case $name in
		"installed t") command=".ci/package-state installed" ;;
		"nothing left") command=".ci/package-state removed" ;;
		"installed files") command=".ci/package-state prefix" ;;
		"tarball") command=".ci/package-state tarball" ;;
		*) command=$(.ci/readme-block "$name" "$1") || return 1 ;;
		esac
		printf '%s\t%s\t%s\n' "$name" "$who" "$command"
	done <<'STEPS'
root prerequisites
user run command
user test command
user package command
root package install command
user installed t
root remove command
user nothing left
root install command
user installed files
user tarball command
user tarball
STEPS
}
