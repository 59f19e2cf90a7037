#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# usage: image.sh folder CONTEXT RELEASE-EPOCH STRIP T COPYRIGHT
#        image.sh build CONTEXT RELEASE-EPOCH NAME VERSION ARCH PLATFORM
#            HOST-ARCH LICENSES [SOURCE-URL]
# Run in the sources by the build's image targets.
#   folder  prepares CONTEXT, the image's build context beside its
#           Containerfile: T stripped, 0755, and COPYRIGHT, 0644, stamped
#           with the time below, as docker's build takes them too.
#   build   builds the image of t from CONTEXT with podman, for the OCI
#           PLATFORM, tagged NAME:VERSION-ARCH, and NAME alone where ARCH is
#           this machine's, with the OCI labels, and the same annotations,
#           given to podman as they are.
# The time is SOURCE_DATE_EPOCH, or RELEASE-EPOCH where that is unset or
# empty, so that two builds of one commit give the same image ID.
set -euo pipefail
mode=$1 context=$2
epoch=$(sh "$(dirname "$0")/epoch.sh" "$3")
if [ "$mode" = folder ]; then
	"$4" -o "$context/t" "$5"
	cp "$6" "$context/copyright"
	chmod 0755 "$context/t"
	chmod 0644 "$context/copyright"
	touch --date="@$epoch" "$context/t" "$context/copyright"
	exit 0
fi
name=$4 version=$5 arch=$6 platform=$7 host=$8 licenses=$9 url=${10-}
if ! command -v podman >/dev/null; then
	echo "t: podman is not installed: apt-get install podman" >&2
	exit 1
fi
labels=(title="$name" version="$version" licenses="$licenses"
	description="$(sed -n 's/^Description: //p' packaging/control)"
	created="$(date -u -d "@$epoch" +%Y-%m-%dT%H:%M:%SZ)")
[ -z "$url" ] || labels+=(source="$url")
# The commit, where the sources are a checkout of their own.
[ -z "$(sh cmake/checkout.sh .)" ] || labels+=(revision="$(git rev-parse HEAD)")
options=()
for label in "${labels[@]}"; do
	options+=(--label "org.opencontainers.image.$label" --annotation "org.opencontainers.image.$label")
done
# The plain name is only ever the image for this machine's processor, the
# one podman runs when no other is asked for.
options+=(-t "$name:$version-$arch")
[ "$arch" != "$host" ] || options+=(-t "$name")
# --no-cache: a cached image keeps the time it was first built with.
podman build --no-cache --timestamp "$epoch" --platform "linux/$platform" \
    "${options[@]}" "$context"
