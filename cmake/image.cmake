# SPDX-License-Identifier: ISC
# The container image of t, which only a static t runs: the image/ folder
# in the build folder, its build context, made by every build, and the
# target image, which builds it with podman (cmake/image.sh).
if(NOT T_LINKED_STATICALLY)
  add_custom_target(image
    COMMAND ${CMAKE_COMMAND} -E echo "t is not linked statically, and the "
      "image holds nothing but t: configure with -DT_LIBC=musl"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
  return()
endif()
set(image ${PROJECT_BINARY_DIR}/image)
set(script ${CMAKE_CURRENT_LIST_DIR}/image.sh)
configure_file(packaging/Containerfile ${image}/Containerfile @ONLY)
add_custom_command(OUTPUT ${image}/t ${image}/copyright
  COMMAND bash ${script} folder ${image} ${T_RELEASE_EPOCH} ${CMAKE_STRIP}
    $<TARGET_FILE:t> ${doc}/copyright
  DEPENDS t ${doc}/copyright ${script}
  VERBATIM)
add_custom_target(image_folder ALL DEPENDS ${image}/t ${image}/copyright)

# The processor of the machine that builds, whose image gets the plain
# name: none, where the table does not know it.
t_processor(${CMAKE_HOST_SYSTEM_PROCESSOR} host OPTIONAL)
set(T_SOURCE_URL "" CACHE STRING
  "Where t's sources are published, for the image's source label")
# Not the address this checkout came from: that is the builder's, may carry
# their credentials, and differs between clones by https and by ssh.
if(T_SOURCE_URL MATCHES "^[A-Za-z][-+.A-Za-z0-9]*://[^/]*@")
  message(FATAL_ERROR "t: T_SOURCE_URL holds a user name or password "
    "(user@ or user:password@), which the image would show to anyone who "
    "pulls it: give the address without them")
endif()
add_custom_target(image
  COMMAND bash ${script} build ${image} ${T_RELEASE_EPOCH} ${T_PACKAGE}
    ${PROJECT_VERSION} ${T_DEBIAN} ${T_PLATFORM} "${host_DEBIAN}"
    ${T_LICENSES} ${T_SOURCE_URL}
  DEPENDS image_folder
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  USES_TERMINAL VERBATIM
  COMMENT "The image of t, ${T_PACKAGE}, for ${T_DEBIAN}")
