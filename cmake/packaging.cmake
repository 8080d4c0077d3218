# The manual page, and the Debian package that `cpack -G DEB` builds from
# this build tree. The program itself is installed by the top level.

# Debian keeps manual pages compressed; -n leaves the name and the time out
# of the gzip header, so the same page always gives the same bytes.
set(korvanti_manual_source ${PROJECT_SOURCE_DIR}/docs/korvanti.1)
find_program(KORVANTI_GZIP gzip)
if(KORVANTI_GZIP)
  set(korvanti_manual ${PROJECT_BINARY_DIR}/manual/korvanti.1.gz)
  add_custom_command(
    OUTPUT ${korvanti_manual}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/manual
    COMMAND ${CMAKE_COMMAND} -E copy ${korvanti_manual_source} ${PROJECT_BINARY_DIR}/manual/korvanti.1
    COMMAND ${KORVANTI_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/manual/korvanti.1
    DEPENDS ${korvanti_manual_source}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(korvanti_manual ALL DEPENDS ${korvanti_manual})
else()
  set(korvanti_manual ${korvanti_manual_source})
endif()
install(FILES ${korvanti_manual} DESTINATION share/man/man1)
# Every Debian package says who holds the copyright and under which licence.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION share/doc/korvanti)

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
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0), libtinfo6 (>= 6)")
endif()

include(CPack)
