# SPDX-License-Identifier: ISC
# Run by cpack after it has made a package: repack.sh puts it together
# again as it must be.  A package that could not be is removed, so that
# none is left that looks made.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(kind deb)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(kind tgz)
else()
  return()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/repack.sh ${kind}
      ${package} $ENV{SOURCE_DATE_EPOCH} "${CPACK_T_STATIC_BUILT_USING}"
    RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE ${package})
    message(FATAL_ERROR "t: ${package} could not be put together again, "
      "and is removed")
  endif()
endforeach()
