# The manual page, and the Debian package that `cpack -G DEB` builds from
# this build tree. The program itself is installed by the top level.

# Debian keeps manual pages and changelogs compressed; -n leaves the name and
# the time out of the gzip header, so the same file always gives the same
# bytes. Without gzip the page goes uncompressed.
find_program(KORVANTI_GZIP gzip)
function(korvanti_compressed source name destination)
  if(NOT KORVANTI_GZIP)
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
    return()
  endif()
  set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/compressed/${name}
    COMMAND ${KORVANTI_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/compressed/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(korvanti_compressed_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()

korvanti_compressed(${PROJECT_SOURCE_DIR}/docs/korvanti.1 korvanti.1 ${CMAKE_INSTALL_MANDIR}/man1)
# Every Debian package says who holds the copyright and under which licence,
# and a native one keeps its changelog beside it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
korvanti_compressed(${CMAKE_CURRENT_LIST_DIR}/changelog changelog ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvanti)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KORVANTI developers")
set(CPACK_PACKAGE_CONTACT "KORVANTI developers <korvanti@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ANSI art file splicer")
# Debian shows the description as it stands, so its lines are kept short.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "korvanti joins the lines of an ANSI art file into one long line ended\n"
  "by CR LF, optionally preceded by the clear-screen sequence, so that the\n"
  "picture can be shown on bulletin-board systems without the pauses that\n"
  "line-counting viewers insert. It shows its progress and its messages in\n"
  "pop-up windows on an 80 x 25 text screen drawn in the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The sound library and the PNG renderer are opened at run time when they
# are there; without them the program runs silently and --png names what is
# missing, so they are only recommended.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2, libansilove1")
find_program(KORVANTI_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KORVANTI_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # What a build on Debian 12 links against; dpkg-shlibdeps, where it is
  # installed, works out the exact versions instead.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libtinfo6 (>= 6)")
  if(NOT korvanti_static_runtime)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libstdc++6 (>= 12), libgcc-s1 (>= 3.0)")
  endif()
endif()

include(CPack)
