# SPDX-License-Identifier: ISC
# Run by cpack after it has made a package.  CPack counts each folder of
# the Debian package in Installed-Size as the file system sizes it, 4 KiB
# on ext4 and less on tmpfs, so one commit gave two packages.  The package
# is unpacked and put together again with dpkg-deb, with Installed-Size
# counted as dpkg-gencontrol counts it: each file's size in KiB, rounded
# up, and 1 for anything else.  Modes are set again too, as the umask of
# the unpacking may have narrowed them.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(root ${deb}.root)
  file(REMOVE_RECURSE ${root})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${root}
    COMMAND_ERROR_IS_FATAL ANY)
  # Each file's type and size, but the control files'.
  execute_process(
    COMMAND find . -path ./DEBIAN -prune -o ! -name . -printf "%y %s\\n"
    WORKING_DIRECTORY ${root} OUTPUT_VARIABLE entries
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" entries "${entries}")
  set(size 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^[fl] ([0-9]+)$")
      math(EXPR size "${size} + (${CMAKE_MATCH_1} + 1023) / 1024")
    else()
      math(EXPR size "${size} + 1")
    endif()
  endforeach()
  file(READ ${root}/DEBIAN/control control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n"
    "\nInstalled-Size: ${size}\n" control "${control}")
  file(WRITE ${root}/DEBIAN/control "${control}")
  execute_process(COMMAND chmod -R u=rwX,go=rX ${root} COMMAND_ERROR_IS_FATAL ANY)
  # SOURCE_DATE_EPOCH, set for cpack, stamps the archive's members.
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
endforeach()
