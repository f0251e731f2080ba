# What an installation holds beyond the programs, and the Debian package made of
# it (scripts/package-deb): vh's manual page and shell completions, written from
# vh's own command line; the desktop application's manual page; the AppStream
# metadata; the licence and the changelog. The validators of these files run as tests.

set(VH_MAINTAINER "The Varnex Holl developers <varnex-holl@users.noreply.github.com>")

if(NOT WIN32)
  find_program(VH_GZIP gzip REQUIRED)
  set(VH_DOCS_DIR ${CMAKE_CURRENT_BINARY_DIR}/docs)

  add_executable(vh-write-docs src/cli/docs/main.cpp)
  target_link_libraries(vh-write-docs PRIVATE vh_cli vh_cli_docs)
  add_custom_command(OUTPUT ${VH_DOCS_DIR}/vh.1 ${VH_DOCS_DIR}/vh.bash ${VH_DOCS_DIR}/vh.fish
    COMMAND vh-write-docs ${VH_DOCS_DIR}
    DEPENDS vh-write-docs
    COMMENT "Writing vh's manual page and shell completions")

  configure_file(data/varnex-holl.6.in ${VH_DOCS_DIR}/varnex-holl.6 @ONLY)
  include(${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake)
  vh_write_debian_changelog(${VH_METAINFO} varnex-holl "${VH_MAINTAINER}" ${VH_DOCS_DIR}/changelog)

  # Compressed as Debian ships them: at most, and without a time stamp.
  set(VH_GZIPPED)
  foreach(file vh.1 varnex-holl.6 changelog)
    add_custom_command(OUTPUT ${VH_DOCS_DIR}/${file}.gz
      COMMAND ${VH_GZIP} -9nkf ${VH_DOCS_DIR}/${file}
      DEPENDS ${VH_DOCS_DIR}/${file})
    list(APPEND VH_GZIPPED ${VH_DOCS_DIR}/${file}.gz)
  endforeach()
  add_custom_target(vh-docs ALL DEPENDS ${VH_GZIPPED} ${VH_DOCS_DIR}/vh.bash ${VH_DOCS_DIR}/vh.fish)

  install(FILES ${VH_DOCS_DIR}/vh.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${VH_DOCS_DIR}/vh.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vh)
  install(FILES ${VH_DOCS_DIR}/vh.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
  install(FILES data/copyright ${VH_DOCS_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnex-holl)
  if(TARGET varnex-holl)
    install(FILES ${VH_DOCS_DIR}/varnex-holl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${VH_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  endif()

  if(BUILD_TESTING)
    set(checks ${CMAKE_CURRENT_SOURCE_DIR}/tests/cli/docs)
    # Each check runs in a home of its own, as the test programs do.
    set(own_home ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/with-own-home)
    add_test(NAME DesktopEntry.Validates COMMAND ${own_home} desktop-file-validate ${VH_DESKTOP_FILE})
    add_test(NAME Metainfo.Validates COMMAND ${own_home} appstreamcli validate --no-net ${VH_METAINFO})
    add_test(NAME ManPages.RenderWithoutWarnings
      COMMAND ${own_home} ${checks}/check-man-pages ${VH_DOCS_DIR}/vh.1 ${VH_DOCS_DIR}/varnex-holl.6)
    add_test(NAME Completion.Bash COMMAND ${own_home} ${checks}/check-bash-completion ${VH_DOCS_DIR}/vh.bash)
    add_test(NAME Completion.Fish COMMAND ${own_home} ${checks}/check-fish-completion ${VH_DOCS_DIR}/vh.fish)
    add_test(NAME Install.FindsThePictureImporter
      COMMAND ${own_home} ${CMAKE_CURRENT_SOURCE_DIR}/tests/cli/check-installed-helper ${CMAKE_BINARY_DIR}
      ${CMAKE_INSTALL_BINDIR})
  endif()
endif()

# The Debian package: cpack -G DEB in the build folder.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnex-holl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VH_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_VH_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/varnexholl/varnex-holl)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race designer for Master of Orion II")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Varnex Holl is a companion for the strategy game Master of Orion II. Design
races of your own, choose which of them takes the place of each of the game's
thirteen built-in races, and write them into the game's data files and saved
games, so that the game offers them in place of its own.

The package holds the desktop application varnex-holl and the command-line
tool vh, which does the same work from scripts. Both need an installed copy
of the game, which is not part of the package.")
include(CPack)
