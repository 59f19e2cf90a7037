#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: processor.sh ARCH FIELD
# What the table beside this file, processors, says of the processor
# Debian calls ARCH: FIELD is one of debian, cmake, preset, triplet, musl,
# platform, emulator, register or bits.  The shell's reader of the table,
# as processor.cmake is CMake's.
set -eu
awk -v arch="$1" -v field="$2" '
	BEGIN {
		n = split("debian cmake preset triplet musl platform emulator register bits", names, " ")
		for (i = 1; i <= n; i++)
			column[names[i]] = i
		if (!(field in column)) {
			print "processor.sh: no field " field > "/dev/stderr"
			exit 2
		}
	}
	!/^#/ && $1 == arch { print $column[field] }' "$(dirname "$0")/processors"
