# Installation and the Debian package. `cmake --install build --prefix P` lays the game out the way
# a desktop expects it under P: the programs in bin/, the content in share/spellrace/, the desktop
# entry, icons, metainfo, man pages and documents where desktops and man look for them. `cpack` in
# the build tree packs the same files as a .deb (scripts/package.sh configures Debian's layout).
# The game finds its content relative to its own program, so an installed prefix can be moved.
set(SPELLRACE_APP_ID org.spellrace.Spellrace)
set(PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging/linux")
set(PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")

# The release date is the changelog's newest entry, so the man pages and the metainfo agree with it.
file(STRINGS "${PACKAGING_DIR}/changelog" SPELLRACE_CHANGELOG_TRAILERS REGEX "^ -- ")
list(GET SPELLRACE_CHANGELOG_TRAILERS 0 newest)
if(NOT newest MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/linux/changelog: the newest entry's trailer has no date: ${newest}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_1}")
if(month LESS 10)
  set(month "0${month}")
endif()
if(day LESS 10)
  set(day "0${day}")
endif()
set(SPELLRACE_RELEASE_DATE "${CMAKE_MATCH_3}-${month}-${day}")

configure_file("${PACKAGING_DIR}/spellrace.desktop.in" "${PACKAGING_OUT}/${SPELLRACE_APP_ID}.desktop" @ONLY)
configure_file("${PACKAGING_DIR}/metainfo.xml.in" "${PACKAGING_OUT}/${SPELLRACE_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS spellrace spellrace-lint RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET spellrace-window)
  install(TARGETS spellrace-window LIBRARY DESTINATION "${SPELLRACE_INSTALL_MODULEDIR}")
endif()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${CMAKE_INSTALL_DATADIR}/spellrace")
if(SPELLRACE_GLYPH_ATLAS)
  install(FILES "${SPELLRACE_GLYPH_ATLAS}" DESTINATION "${CMAKE_INSTALL_DATADIR}/spellrace")
endif()
install(FILES "${PACKAGING_OUT}/${SPELLRACE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${PACKAGING_OUT}/${SPELLRACE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
install(FILES "${PACKAGING_DIR}/spellrace.svg" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps"
        RENAME "${SPELLRACE_APP_ID}.svg")
install(FILES "${PACKAGING_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# Man pages and the changelog are installed compressed, as Debian keeps them.
find_program(GZIP gzip REQUIRED)
set(packaging_outputs)
function(spellrace_gzip source name destination)
  set(out "${PACKAGING_OUT}/${name}.gz")
  add_custom_command(OUTPUT "${out}" COMMAND "${GZIP}" -9nc "${source}" > "${out}" DEPENDS "${source}" VERBATIM)
  install(FILES "${out}" DESTINATION "${destination}")
  set(packaging_outputs ${packaging_outputs} "${out}" PARENT_SCOPE)
endfunction()
foreach(page spellrace.6 spellrace-lint.1)
  configure_file("${PACKAGING_DIR}/${page}.in" "${PACKAGING_OUT}/${page}" @ONLY)
  string(REGEX MATCH "[0-9]$" section "${page}")
  spellrace_gzip("${PACKAGING_OUT}/${page}" "${page}" "${CMAKE_INSTALL_MANDIR}/man${section}")
endforeach()
spellrace_gzip("${PACKAGING_DIR}/changelog" changelog "${CMAKE_INSTALL_DOCDIR}")

# The bitmap icons are drawn from the SVG by our own tool, which needs stb's PNG writer.
if(NOT TARGET PkgConfig::STB)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(STB IMPORTED_TARGET stb)
  endif()
endif()
if(TARGET PkgConfig::STB)
  add_executable(spellrace-icon tools/icon/main.cpp)
  target_link_libraries(spellrace-icon PRIVATE PkgConfig::STB)
  spellrace_warnings(spellrace-icon)
  foreach(size 256 512)
    set(png "${PACKAGING_OUT}/icons/${size}/${SPELLRACE_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${PACKAGING_OUT}/icons/${size}"
                       COMMAND spellrace-icon "${PACKAGING_DIR}/spellrace.svg" ${size} "${png}"
                       DEPENDS spellrace-icon "${PACKAGING_DIR}/spellrace.svg" VERBATIM)
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps")
    list(APPEND packaging_outputs "${png}")
  endforeach()
else()
  message(STATUS "stb missing: the PNG icons are not drawn and only the SVG icon is installed")
endif()
add_custom_target(packaging ALL DEPENDS ${packaging_outputs})

# The Debian package. Library dependencies come from dpkg-shlibdeps; the font is opened by path.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spellrace)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Spellrace developers <developers@spellrace.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wamerican, wamerican-small")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word race game: spell words to stack letter boxes under your runner")
set(CPACK_PACKAGE_DESCRIPTION "Drag a finger or the mouse across a pad of letter dots to spell words. Every
accepted word becomes letter boxes that stack under your runner, which surfs
forward on them, gives boxes up at obstacles and collects diamonds. An
opponent types words from the same list and races on the track beside yours.

Twelve levels; progress is saved. The package also holds spellrace-lint, a
checker for level files.")
include(CPack)
