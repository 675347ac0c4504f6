# `make package`: a .deb of the install rules (cmake/Install.cmake) built by CPack, its library
# dependencies read from the binary by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bladespin)
set(CPACK_PACKAGE_VENDOR "The Bladespin developers")
set(CPACK_PACKAGE_CONTACT "${BLADESPIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger knife-throwing game")
set(CPACK_PACKAGE_DESCRIPTION
    "A monster turns in the middle of the screen and one tap throws a knife.\n"
    "Knives stick, weak points hurt double and dead points triple, shields and\n"
    "stuck knives bounce you off. Bosses with satellites, chest monsters, five\n"
    "challenge modes and a collection of knives to unlock and level up.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package of everything but the plain install's bin/bladespin (see cmake/Install.cmake).
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BLADESPIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BLADESPIN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts of the texts (cmake/Install.cmake), and the libraries the game loads at run time, which
# dpkg-shlibdeps cannot see: libcurl (7.85 for CURLOPT_PROTOCOLS_STR) and SDL_mixer (2.6 for
# Mix_MusicDuration).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.85.0), libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# The package test: builds the .deb, unpacks it into a scratch root without root rights, checks its
# metadata and plays a level with the unpacked binary. Sanitizer builds are not what ships.
if(BLADESPIN_TESTS AND NOT BLADESPIN_SANITIZE AND NOT BLADESPIN_FUZZ)
    add_test(NAME package.deb
             COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/check-deb.sh ${CMAKE_BINARY_DIR}
                     ${CMAKE_BINARY_DIR}/package-check ${BLADESPIN_APP_ID} ${PROJECT_VERSION})
    set_tests_properties(package.deb PROPERTIES TIMEOUT 180)
endif()
