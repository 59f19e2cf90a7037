# SPDX-License-Identifier: ISC
# Read by cpack for each generator: what each package holds, and the time
# its files are stamped with; and where cpack would go wrong, a stop.

# cpack finds what it packs by a glob under this folder, which would take
# these characters for a pattern and find nothing: a package with no files.
if(CPACK_PACKAGE_DIRECTORY MATCHES "[][*?]")
  message(FATAL_ERROR "t: cpack cannot make packages in "
    "${CPACK_PACKAGE_DIRECTORY}, whose name holds [, ], * or ?: "
    "give it another folder, cpack -B FOLDER")
endif()
if(CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
  message(FATAL_ERROR "t: the source tarball is made by the build's dist "
    "target: cmake --build BUILD-FOLDER --target dist")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  # cpack-repack.cmake puts the package together again with dpkg-deb:
  # without it, no package.
  find_program(dpkg_deb dpkg-deb NO_CACHE NO_CMAKE_SYSTEM_PATH)
  if(NOT dpkg_deb)
    message(FATAL_ERROR "t: the Debian package is put together by "
      "dpkg-deb, which is not installed: apt-get install dpkg")
  endif()
  set(CPACK_COMPONENTS_ALL ${CPACK_T_DEB_COMPONENTS})
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_COMPONENTS_ALL ${CPACK_T_TGZ_COMPONENTS})
  # One folder, named as the tarball, holds it all.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
# What cpack and dpkg-deb stamp the files with.
execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/epoch.sh
    ${CPACK_T_RELEASE_EPOCH}
  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "t: no package made")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
