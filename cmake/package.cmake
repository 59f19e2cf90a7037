# SPDX-License-Identifier: ISC
# The manual page, the package's documents and the packages: cpack -G DEB
# (or TGZ) in the build folder gives the Debian package (or the binary
# tarball), the target dist the source tarball.

set(CPACK_PACKAGE_NAME t-ftz)
set(T_MAINTAINER "t maintainers <t-maintainers@users.noreply.example.org>")

# Lines of a template that start with # are the template's own comments.
function(t_configure template output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  file(READ ${template} text)
  string(REGEX REPLACE "\n#[^\n]*" "" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  string(CONFIGURE "${text}" text @ONLY)
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}")
endfunction()

# The release date is written once, in the changelog's newest entry; the
# manual page shows it, and the packages' timestamps are it unless
# SOURCE_DATE_EPOCH says otherwise.
file(STRINGS packaging/changelog.in trailers REGEX "^ -- .*  [^ ]")
list(GET trailers 0 newest)
string(REGEX REPLACE "^ -- .*  " "" release "${newest}")
execute_process(COMMAND date -u -d "${release}" +%s
  OUTPUT_VARIABLE T_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d @${T_RELEASE_EPOCH} +%F
  OUTPUT_VARIABLE T_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

set(doc ${CMAKE_CURRENT_BINARY_DIR})
t_configure(man/t.1.in ${doc}/t.1)
t_configure(packaging/changelog.in ${doc}/changelog)
if(T_LINKED_STATICALLY)
  # A static t carries part of its C library, which the copyright file
  # credits: the library as Debian packages it, asked of dpkg above.
  if(T_LIBC_PACKAGE STREQUAL "unknown")
    set(T_LIBC_FROM "a build of it that no Debian package installed")
  else()
    string(CONCAT T_LIBC_FROM "the C library of Debian's source package\n"
      " ${T_LIBC_SOURCE}, version ${T_LIBC_VERSION} (binary package "
      "${T_LIBC_PACKAGE})")
  endif()
  # What musl takes from libgcc, the table of processors says: the
  # arithmetic the processor lacks, which libgcc does in software.  glibc's
  # static start-up takes more of it.
  set(T_LIBGCC_PARTS "")
  set(libgcc_parts OFF)
  if(T_LIBGCC)
    set(T_LIBGCC_PARTS " and parts of GCC's\n runtime library, libgcc (${T_LIBGCC}),")
    set(libgcc_parts ON)
  endif()
  if(T_LIBC STREQUAL "glibc")
    set(libgcc_parts ON)
  endif()
  # What the package embeds, by source package, so that Debian can tell
  # when a fix to one of them calls for building t again: the
  # Static-Built-Using field.  Parts no Debian package installed are left
  # out, as there is nothing to name.
  set(CPACK_T_STATIC_BUILT_USING "")
  set(embedded T_LIBC)
  if(libgcc_parts)
    t_compiler_file(libgcc.a libgcc_a)
    t_debian_package(${libgcc_a} T_LIBGCC)
    list(APPEND embedded T_LIBGCC)
  endif()
  foreach(prefix IN LISTS embedded)
    if(NOT ${prefix}_SOURCE STREQUAL "unknown")
      list(APPEND CPACK_T_STATIC_BUILT_USING
        "${${prefix}_SOURCE} (= ${${prefix}_VERSION})")
    endif()
  endforeach()
  list(JOIN CPACK_T_STATIC_BUILT_USING ", " CPACK_T_STATIC_BUILT_USING)
  t_configure(packaging/copyright-${T_LIBC}.in ${doc}/copyright-libc)
  file(READ ${doc}/copyright-libc T_COPYRIGHT_LIBC)
else()
  set(T_COPYRIGHT_LIBC "")
endif()
t_configure(packaging/copyright.in ${doc}/copyright)
# The same, as an SPDX expression, for the image's label: libgcc's parts
# come under its runtime library exception.
set(T_LICENSES ISC)
if(T_LINKED_STATICALLY)
  if(T_LIBC STREQUAL "musl")
    string(APPEND T_LICENSES " AND MIT")
  else()
    string(APPEND T_LICENSES " AND LGPL-2.1-or-later")
  endif()
  string(APPEND T_LICENSES " AND GPL-3.0-or-later WITH GCC-exception-3.1")
endif()

# Where the sources are published, for the image's source label, set by
# whoever publishes the image; no label without it.  Not the address this
# checkout came from: that is the builder's, not the project's, may carry
# their credentials, and differs between a clone by https and one by ssh,
# which would give one commit two image IDs.
set(T_SOURCE_URL "" CACHE STRING
  "Where t's sources are published, for the image's source label")
if(T_SOURCE_URL MATCHES "^[A-Za-z][-+.A-Za-z0-9]*://[^/]*@")
  message(FATAL_ERROR "t: T_SOURCE_URL holds a user name or password "
    "(user@ or user:password@), which the image would show to anyone who "
    "pulls it: give the address without them")
elseif(T_SOURCE_URL MATCHES "\n")
  message(FATAL_ERROR "t: T_SOURCE_URL holds a line break")
endif()

# gzip -n, so that the compressed files hold no name or time of their own.
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT t.1.gz changelog.gz
  COMMAND ${GZIP} -9nkf t.1 changelog
  DEPENDS ${doc}/t.1 ${doc}/changelog
  WORKING_DIRECTORY ${doc})
add_custom_target(documents ALL DEPENDS t.1.gz changelog.gz)

install(TARGETS t)
install(FILES ${doc}/t.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Under the package's name, where Debian keeps a package's documents.
install(FILES ${doc}/copyright ${doc}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
# Only in the Debian package, and only for a static t.
if(T_LINKED_STATICALLY)
  set(T_STATIC_BUILT_USING_OVERRIDE "")
  if(CPACK_T_STATIC_BUILT_USING)
    string(CONCAT T_STATIC_BUILT_USING_OVERRIDE
      "\n# Static-Built-Using, a field of dpkg 1.21.3 and later, is known to\n"
      "# lintian from 2.122.0 on.\n"
      "# lintian << 2.122.0 (Debian 12)\n"
      "t-ftz: unknown-field Static-Built-Using")
  endif()
  configure_file(packaging/lintian-overrides.in ${doc}/lintian-overrides
    @ONLY)
  install(FILES ${doc}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME ${CPACK_PACKAGE_NAME} COMPONENT deb EXCLUDE_FROM_ALL)
  set(CPACK_T_DEB_COMPONENTS Unspecified deb)
else()
  set(CPACK_T_DEB_COMPONENTS Unspecified)
endif()
# Only in the tarball, beside bin/ and share/.
install(FILES LICENSE README.md DESTINATION . COMPONENT tarball
  EXCLUDE_FROM_ALL)
set(CPACK_T_TGZ_COMPONENTS Unspecified tarball)
set(CPACK_T_RELEASE_EPOCH ${T_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack-generator.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack-repack.cmake)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_PACKAGE_CONTACT ${T_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "switch on flush-to-zero and denormals-are-zero and print ok")
set(CPACK_PACKAGE_DESCRIPTION "t switches the floating-point unit of its own
process to flush-to-zero and denormals-are-zero, writes the line ok to
standard output and exits 0, or exits 1 with a message when the line cannot
be delivered. It starts fast and its own code reads nothing, so scripts and
test harnesses use it as a minimal program whose exact output and status
they can check: that a machine, container or emulator runs programs with
that mode switched on and delivers their output.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME
  ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-Linux-${T_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${T_ARCH})
# A static t needs nothing installed beside it; a dynamic one needs the C
# library's package.
if(NOT T_LINKED_STATICALLY AND CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps cannot see the other processor's C library; t's newest
  # symbol version there is GLIBC_2.34, as here.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34)")
elseif(NOT T_LINKED_STATICALLY)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# The source tarball: the files git tracks, or, outside a checkout, those
# of the tree but build folders, in name order and with normalised owners,
# modes and times, so that any file system and umask give the same bytes.
# CPack's own source package takes untracked files and the order the file
# system lists, so cpack-generator.cmake refuses it, naming this target.
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_GENERATOR TGZ)
add_custom_target(dist
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/dist.sh ${PROJECT_SOURCE_DIR}
    ${CPACK_SOURCE_PACKAGE_FILE_NAME} ${T_RELEASE_EPOCH}
    ${PROJECT_BINARY_DIR}/${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz
  VERBATIM
  COMMENT "The source tarball, ${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz")
if(PROJECT_BINARY_DIR MATCHES "[][*?]")
  message(WARNING "t: the build folder's name holds [, ], * or ?, which "
    "cpack takes for a pattern: make the packages elsewhere, with "
    "cpack -B FOLDER")
endif()
include(CPack)
