# SPDX-License-Identifier: ISC
# The container image of t.  Included by the build, it prepares image/ in
# the build folder, t stripped and packaging/Containerfile, along with t,
# and adds the target image, which builds the image from it with podman.  Run
# by that target with -P, it is the podman command: stamped with
# SOURCE_DATE_EPOCH if it is set then, and with the release date if not,
# so that two builds of one commit give the same image ID.

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT PODMAN)
    message(FATAL_ERROR "podman is not installed: apt-get install podman")
  endif()
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(EPOCH $ENV{SOURCE_DATE_EPOCH})
  endif()
  # --no-cache: a cached image keeps the time it was first built with.
  execute_process(COMMAND ${PODMAN} build --no-cache --timestamp ${EPOCH}
      --arch ${ARCH} -t ${NAME}:${VERSION}-${ARCH} -t ${NAME} ${CONTEXT}
    COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

set(image ${CMAKE_CURRENT_BINARY_DIR}/image)
set(containerfile ${CMAKE_CURRENT_SOURCE_DIR}/packaging/Containerfile)
add_custom_command(OUTPUT ${image}/t ${image}/Containerfile
  COMMAND ${CMAKE_COMMAND} -E make_directory ${image}
  COMMAND ${CMAKE_STRIP} -o ${image}/t $<TARGET_FILE:t>
  COMMAND ${CMAKE_COMMAND} -E copy ${containerfile} ${image}/Containerfile
  DEPENDS t ${containerfile}
  VERBATIM)
add_custom_target(image_folder ALL DEPENDS ${image}/t ${image}/Containerfile)

find_program(T_PODMAN podman)
add_custom_target(image
  COMMAND ${CMAKE_COMMAND} -DPODMAN=${T_PODMAN} -DARCH=${T_ARCH}
    -DEPOCH=${T_RELEASE_EPOCH} -DNAME=${CPACK_PACKAGE_NAME}
    -DVERSION=${PROJECT_VERSION} -DCONTEXT=${image}
    -P ${CMAKE_CURRENT_LIST_FILE}
  USES_TERMINAL VERBATIM
  COMMENT "The image of t, ${CPACK_PACKAGE_NAME}, for ${T_ARCH}")
add_dependencies(image image_folder)
