# SPDX-License-Identifier: ISC
# The container image of t.  Included by the build, it adds the targets
# image_folder, which every build of a static t runs, and image.  Run by
# them with -P, it is their command:
#   MODE=folder  prepares image/ in the build folder, the image's build
#                context: t stripped, the copyright file, and the
#                Containerfile with the image's labels appended;
#   MODE=build   builds the image from it with podman, looked up then, so
#                that podman installed after configuring is found.
# Their time is SOURCE_DATE_EPOCH if it is set then, and the release date if
# not, so that two builds of one commit give the same image ID.

# The OCI labels, and annotations, of the image: NAME=VALUE each.
function(t_image_labels var)
  string(TIMESTAMP created "%Y-%m-%dT%H:%M:%SZ" UTC)
  set(labels
    "org.opencontainers.image.title=${NAME}"
    "org.opencontainers.image.description=${SUMMARY}"
    "org.opencontainers.image.version=${VERSION}"
    "org.opencontainers.image.licenses=${LICENSES}"
    "org.opencontainers.image.created=${created}")
  if(URL)
    list(APPEND labels "org.opencontainers.image.source=${URL}")
  endif()
  # The commit, where the sources are a checkout of their own.
  execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/checkout.sh ${SOURCE}
    OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  if(checkout)
    execute_process(COMMAND git rev-parse HEAD WORKING_DIRECTORY ${SOURCE}
      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND labels "org.opencontainers.image.revision=${commit}")
  endif()
  set(${var} ${labels} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/epoch.sh ${EPOCH}
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  t_image_labels(labels)
  if(MODE STREQUAL "folder")
    # Built with docker too, which takes the files' modes and times as
    # they are here: 0755 and 0644, and the epoch, whatever the umask.
    file(MAKE_DIRECTORY ${CONTEXT})
    execute_process(COMMAND ${STRIP} -o ${CONTEXT}/t ${PROGRAM}
      COMMAND_ERROR_IS_FATAL ANY)
    file(COPY_FILE ${COPYRIGHT} ${CONTEXT}/copyright)
    file(READ ${CONTAINERFILE} text)
    string(APPEND text "LABEL")
    # Each value in double quotes, in which the Containerfile's reader
    # takes \\, \" and \$ for the characters themselves: any text stays
    # text.
    foreach(label IN LISTS labels)
      string(REGEX MATCH "^([^=]*)=(.*)$" label "${label}")
      set(name ${CMAKE_MATCH_1})
      string(REGEX REPLACE "([\\\\\"$])" "\\\\\\1" value "${CMAKE_MATCH_2}")
      string(APPEND text " \\\n\t${name}=\"${value}\"")
    endforeach()
    file(WRITE ${CONTEXT}/Containerfile "${text}\n")
    file(CHMOD ${CONTEXT}/t PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    file(CHMOD ${CONTEXT}/copyright ${CONTEXT}/Containerfile
      PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH}
      ${CONTEXT}/t ${CONTEXT}/copyright ${CONTEXT}/Containerfile
      COMMAND_ERROR_IS_FATAL ANY)
    return()
  endif()

  if(NOT STATIC)
    message(FATAL_ERROR "t is not linked statically, and the image holds "
      "nothing but t: configure with T_STATIC=ON, and with a static C "
      "library installed (musl-dev, or glibc's libc6-dev)")
  endif()
  find_program(podman podman NO_CACHE)
  if(NOT podman)
    message(FATAL_ERROR "podman is not installed: apt-get install podman")
  endif()
  # The annotations are the labels again, for what reads the manifest.
  set(options)
  foreach(label IN LISTS labels)
    list(APPEND options --annotation ${label})
  endforeach()
  if(VARIANT)
    list(APPEND options --variant ${VARIANT})
  endif()
  # The plain name is only ever the image for this machine's processor,
  # the one podman runs when no other is asked for.
  list(APPEND options -t ${NAME}:${VERSION}-${ARCH})
  if(ARCH STREQUAL HOST_ARCH)
    list(APPEND options -t ${NAME})
  endif()
  # --no-cache: a cached image keeps the time it was first built with.
  execute_process(COMMAND ${podman} build --no-cache
      --timestamp $ENV{SOURCE_DATE_EPOCH} --arch ${OCI_ARCH} ${options}
      ${CONTEXT}
    COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

# The processor of the machine that builds, whose image gets the plain name:
# none, where the table does not know it.
t_processor(${CMAKE_HOST_SYSTEM_PROCESSOR} host OPTIONAL)
set(image ${CMAKE_CURRENT_BINARY_DIR}/image)
set(image_options -DSOURCE=${PROJECT_SOURCE_DIR} -DNAME=${CPACK_PACKAGE_NAME}
  -DVERSION=${PROJECT_VERSION} -DEPOCH=${T_RELEASE_EPOCH}
  "-DSUMMARY=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
  "-DLICENSES=${T_LICENSES}" "-DURL=${T_SOURCE_URL}" -DCONTEXT=${image})
# Only a static t runs in an image that holds nothing else.
if(T_LINKED_STATICALLY)
  set(containerfile ${CMAKE_CURRENT_SOURCE_DIR}/packaging/Containerfile)
  add_custom_target(image_folder ALL
    COMMAND ${CMAKE_COMMAND} -DMODE=folder ${image_options}
      -DSTRIP=${CMAKE_STRIP} -DPROGRAM=$<TARGET_FILE:t>
      -DCOPYRIGHT=${doc}/copyright -DCONTAINERFILE=${containerfile}
      -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS t ${containerfile} ${doc}/copyright
    VERBATIM)
endif()

add_custom_target(image
  COMMAND ${CMAKE_COMMAND} -DMODE=build ${image_options}
    -DARCH=${T_ARCH} -DHOST_ARCH=${host_ARCH} -DOCI_ARCH=${T_OCI_ARCH}
    -DVARIANT=${T_OCI_VARIANT}
    -DSTATIC=${T_LINKED_STATICALLY} -P ${CMAKE_CURRENT_LIST_FILE}
  USES_TERMINAL VERBATIM
  COMMENT "The image of t, ${CPACK_PACKAGE_NAME}, for ${T_ARCH}")
if(TARGET image_folder)
  add_dependencies(image image_folder)
endif()
