# SPDX-License-Identifier: ISC
# Sourced by the test scripts.  need TOOL ...: a test whose tool is
# missing is skipped, with the reason, on a machine without it, but fails
# in CI (CI true, as CMake reads it), which must have every tool.
# shellcheck shell=sh
need() {
	for tool; do
		command -v "$tool" >/dev/null 2>&1 && continue
		case ${CI-} in
		1 | [Oo][Nn] | [Yy] | [Yy][Ee][Ss] | [Tt][Rr][Uu][Ee])
			echo "$tool is not installed, and CI needs every test"
			exit 1 ;;
		esac
		echo "skipped: $tool is not installed"
		exit 77
	done
}
