# `cmake --install` under any prefix: the binary, its assets in share/bladespin (the binary finds them
# from its own folder), a desktop entry, the icon in the hicolor sizes, AppStream metadata and the
# manual page. Icons and the manual page are made at build time, from the game's sprites and --help.
include(GNUInstallDirs)

set(BLADESPIN_APP_ID io.bladespin.bladespin)
set(BLADESPIN_HOMEPAGE "https://bladespin.example.org" CACHE STRING "The game's home page (AppStream)")
set(BLADESPIN_PICTURES_URL "${BLADESPIN_HOMEPAGE}/pictures" CACHE STRING
    "Where the README's pictures are published (AppStream screenshots)")
set(BLADESPIN_MAINTAINER "The Bladespin developers <maintainers@bladespin.example.org>" CACHE STRING
    "Maintainer of the package (Debian changelog and control)")
set(BLADESPIN_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_BUILD})

configure_file(${PACKAGING_SOURCE}/bladespin.desktop.in ${PACKAGING_BUILD}/${BLADESPIN_APP_ID}.desktop @ONLY)
configure_file(${PACKAGING_SOURCE}/bladespin.metainfo.xml.in ${PACKAGING_BUILD}/${BLADESPIN_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${PACKAGING_SOURCE}/changelog.in ${PACKAGING_BUILD}/changelog @ONLY)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

# The icon: composed from the sprites, then rasterised once per size.
set(ICON_SVG ${PACKAGING_BUILD}/icons/hicolor/scalable/apps/${BLADESPIN_APP_ID}.svg)
set(ICON_OUTPUTS ${ICON_SVG})
set(ICON_COMMANDS)
foreach(size ${BLADESPIN_ICON_SIZES})
    set(png ${PACKAGING_BUILD}/icons/hicolor/${size}x${size}/apps/${BLADESPIN_APP_ID}.png)
    list(APPEND ICON_OUTPUTS ${png})
    list(APPEND ICON_COMMANDS
         COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_BUILD}/icons/hicolor/${size}x${size}/apps
         COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${ICON_SVG})
endforeach()
file(GLOB ICON_SPRITES ${CMAKE_SOURCE_DIR}/assets/sprites/monster_1001.svg ${CMAKE_SOURCE_DIR}/assets/sprites/knife_*.svg)
add_custom_command(
    OUTPUT ${ICON_OUTPUTS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_BUILD}/icons/hicolor/scalable/apps
    COMMAND ${Python3_EXECUTABLE} ${PACKAGING_SOURCE}/make_icon.py ${CMAKE_SOURCE_DIR}/assets/sprites ${ICON_SVG}
    ${ICON_COMMANDS}
    DEPENDS ${PACKAGING_SOURCE}/make_icon.py ${ICON_SPRITES}
    COMMENT "Rasterising the application icon")

# The manual page, from the binary's own --help and --version, with the files and keys it cannot tell.
set(MAN_PAGE ${PACKAGING_BUILD}/bladespin.6)
add_custom_command(
    OUTPUT ${MAN_PAGE}.gz
    COMMAND ${HELP2MAN} --section 6 --no-info --no-discard-stderr
            --name "a one-finger knife-throwing game" --include ${PACKAGING_SOURCE}/bladespin.h2m
            --output ${MAN_PAGE} $<TARGET_FILE:bladespin>
    COMMAND ${GZIP} -9 -n -f ${MAN_PAGE}
    DEPENDS bladespin ${PACKAGING_SOURCE}/bladespin.h2m
    COMMENT "Writing the manual page from --help")

add_custom_command(
    OUTPUT ${PACKAGING_BUILD}/changelog.gz
    COMMAND ${GZIP} -9 -n -c ${PACKAGING_BUILD}/changelog > ${PACKAGING_BUILD}/changelog.gz
    DEPENDS ${PACKAGING_BUILD}/changelog)

# Sanitizer builds are never installed: they do not run their binary for the manual page.
if(BLADESPIN_SANITIZE OR BLADESPIN_FUZZ)
    set(DESKTOP_IN_ALL)
else()
    set(DESKTOP_IN_ALL ALL)
endif()
add_custom_target(bladespin_desktop ${DESKTOP_IN_ALL}
                  DEPENDS ${ICON_OUTPUTS} ${MAN_PAGE}.gz ${PACKAGING_BUILD}/changelog.gz)

# Debian keeps games in /usr/games: the package takes the binary from the component "debian" (left out
# of a plain install), a plain install from "binary". games/ and bin/ both sit beside share/.
install(TARGETS bladespin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT binary)
install(TARGETS bladespin RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# The assets folder of the build is also the binary folder of assets/CMakeLists.txt: leave its build files.
install(DIRECTORY ${BLADESPIN_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bladespin
        PATTERN "*.md" EXCLUDE PATTERN "CMakeFiles" EXCLUDE PATTERN "Makefile" EXCLUDE
        PATTERN "*.cmake" EXCLUDE PATTERN "*.ninja" EXCLUDE PATTERN "fonts" EXCLUDE)
# The fonts are copies of Debian's DejaVu: a plain install takes them along, the package depends on
# fonts-dejavu-core instead (the text cache falls back to its folder).
install(DIRECTORY ${BLADESPIN_ASSETS_DIR}/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/bladespin COMPONENT binary)
install(FILES ${PACKAGING_BUILD}/${BLADESPIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_BUILD}/${BLADESPIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PACKAGING_BUILD}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_SOURCE}/copyright ${PACKAGING_BUILD}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
