# SPDX-License-Identifier: ISC
# The manual page, the package's documents, and the targets that hand t
# out: deb, the Debian package; tarball, the binary tarball; dist, the
# source tarball.  Each is written in the build folder, and only once
# whole.

set(T_PACKAGE ${T_Source})
set(T_RELEASE_EPOCH ${T_Timestamp})
execute_process(COMMAND date -u -d @${T_RELEASE_EPOCH} +%F
  OUTPUT_VARIABLE T_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

set(doc ${PROJECT_BINARY_DIR})
configure_file(man/t.1.in ${doc}/t.1 @ONLY)
configure_file(packaging/changelog ${doc}/changelog COPYONLY)

# t_debian_package(FILE PREFIX): PREFIX_PACKAGE, PREFIX_SOURCE and
# PREFIX_VERSION, the binary package that installed FILE and its source
# package and version, as dpkg tells them, or unknown.
function(t_debian_package file prefix)
  set(package unknown)
  set(source unknown unknown)
  execute_process(COMMAND dpkg-query -S ${file}
    OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND owner MATCHES "^([^:\n]+(:[^: \n]+)?): ")
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query -W
      "-f=\${source:Package} \${source:Version}" ${package}
      OUTPUT_VARIABLE source)
    separate_arguments(source UNIX_COMMAND "${source}")
  endif()
  list(GET source 0 name)
  list(GET source 1 version)
  set(${prefix}_PACKAGE ${package} PARENT_SCOPE)
  set(${prefix}_SOURCE ${name} PARENT_SCOPE)
  set(${prefix}_VERSION ${version} PARENT_SCOPE)
endfunction()

# A static t carries part of musl, and of libgcc where the table of
# processors says so: the copyright file credits them, as Debian packages
# them, and the Static-Built-Using field names their source packages, so
# that Debian can tell when a fix to one calls for building t again.
# Parts that no Debian package installed are left out of the field.
set(T_COPYRIGHT_LIBC "")
set(T_STATIC_BUILT_USING "")
if(T_LINKED_STATICALLY)
  t_debian_package(${libc_a} T_LIBC)
  if(T_LIBC_PACKAGE STREQUAL "unknown")
    set(T_LIBC_FROM "a build of it that no Debian package installed")
  else()
    string(CONCAT T_LIBC_FROM "the C library of Debian's source package\n"
      " ${T_LIBC_SOURCE}, version ${T_LIBC_VERSION} (binary package "
      "${T_LIBC_PACKAGE})")
  endif()
  set(embedded T_LIBC)
  set(T_LIBGCC_PARTS "")
  if(T_LIBGCC)
    set(T_LIBGCC_PARTS " and parts of GCC's\n runtime library, libgcc (${T_LIBGCC}),")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
      OUTPUT_VARIABLE libgcc_a OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    t_debian_package(${libgcc_a} T_LIBGCC)
    list(APPEND embedded T_LIBGCC)
  endif()
  foreach(prefix IN LISTS embedded)
    if(NOT ${prefix}_SOURCE STREQUAL "unknown")
      list(APPEND T_STATIC_BUILT_USING
        "${${prefix}_SOURCE} (= ${${prefix}_VERSION})")
    endif()
  endforeach()
  list(JOIN T_STATIC_BUILT_USING ", " T_STATIC_BUILT_USING)
  configure_file(packaging/copyright-musl.in ${doc}/copyright-libc @ONLY)
  file(READ ${doc}/copyright-libc T_COPYRIGHT_LIBC)
  message(STATUS "t: Static-Built-Using: ${T_STATIC_BUILT_USING}")
endif()
configure_file(packaging/copyright.in ${doc}/copyright @ONLY)
# The same, as an SPDX expression, for the image's label: libgcc's parts
# come under its runtime library exception.
set(T_LICENSES "ISC AND MIT AND GPL-3.0-or-later WITH GCC-exception-3.1")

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
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${T_PACKAGE})
# Only in the Debian package, and only for a static t.
if(T_LINKED_STATICALLY)
  install(FILES packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME ${T_PACKAGE} COMPONENT deb EXCLUDE_FROM_ALL)
endif()
# Only in the tarball, beside bin/ and share/.
install(FILES LICENSE README.md DESTINATION . COMPONENT tarball
  EXCLUDE_FROM_ALL)

set(package ${CMAKE_CURRENT_LIST_DIR}/package.sh)
add_custom_target(deb
  COMMAND bash ${package} deb ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
    ${T_RELEASE_EPOCH} ${T_DEBIAN} ${T_LINKED_STATICALLY}
    "${T_STATIC_BUILT_USING}"
  DEPENDS t documents
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM
  COMMENT "The Debian package, ${T_PACKAGE}_${PROJECT_VERSION}_${T_DEBIAN}.deb")
set(T_TARBALL ${T_PACKAGE}-${PROJECT_VERSION}-Linux-${T_CMAKE})
add_custom_target(tarball
  COMMAND bash ${package} tarball ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
    ${T_RELEASE_EPOCH} ${T_TARBALL}
  DEPENDS t documents
  VERBATIM
  COMMENT "The binary tarball, ${T_TARBALL}.tar.gz")
set(T_DIST ${T_PACKAGE}-${PROJECT_VERSION})
add_custom_target(dist
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/dist.sh ${PROJECT_SOURCE_DIR}
    ${T_DIST} ${T_RELEASE_EPOCH} ${PROJECT_BINARY_DIR}/${T_DIST}.tar.gz
  VERBATIM
  COMMENT "The source tarball, ${T_DIST}.tar.gz")
