# The browser build (Emscripten). Included from the top level before the packages are looked up.
#
# The libraries come from the prefix scripts/web-deps prints (BLADESPIN_WEB_PREFIX): SDL2 and its
# satellites, Box2D and SQLite built from Debian's sources, plus the header-only libraries copied from
# their Debian packages, for which this file writes the small package configs find_package expects.
# There is no libcurl here: the browser's fetch serves the network.
set(BLADESPIN_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built by scripts/web-deps")
if(NOT IS_DIRECTORY "${BLADESPIN_WEB_PREFIX}/include")
    message(FATAL_ERROR "Set BLADESPIN_WEB_PREFIX to the prefix scripts/web-deps prints")
endif()
# The assets the page ships, sounds included: a desktop build's assets folder (the sound synthesiser
# runs on the build machine, not in the browser).
set(BLADESPIN_WEB_ASSETS "" CACHE PATH "An assets folder of a desktop build, sounds rendered")
if(NOT EXISTS "${BLADESPIN_WEB_ASSETS}/fonts")
    message(FATAL_ERROR "Set BLADESPIN_WEB_ASSETS to a desktop build's assets folder")
endif()
set(BLADESPIN_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is assembled")

# Ahead of Emscripten's own sysroot, whose SDL2 config would pull its downloadable port instead.
list(PREPEND CMAKE_FIND_ROOT_PATH "${BLADESPIN_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${BLADESPIN_WEB_PREFIX}")
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d freetype)
    set(${package}_DIR "${BLADESPIN_WEB_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
include_directories(SYSTEM "${BLADESPIN_WEB_PREFIX}/include")  # tweeny, included without a target
# What Emscripten's C++ library lacks of C++20 (web/README.md).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# C++ exceptions are caught (prefab and table errors are reported, not fatal); no threads.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Package configs of the header-only libraries, under the names the desktop build finds them by.
set(_web_configs "${CMAKE_BINARY_DIR}/web-configs")
function(_bladespin_header_package package target)
    set(defines ${ARGN})
    file(WRITE "${_web_configs}/${package}/${package}Config.cmake"
"if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES \"${BLADESPIN_WEB_PREFIX}/include\"
        INTERFACE_COMPILE_DEFINITIONS \"${defines}\")
endif()
")
    set(${package}_DIR "${_web_configs}/${package}" CACHE PATH "" FORCE)
endfunction()
_bladespin_header_package(nlohmann_json nlohmann_json::nlohmann_json)
_bladespin_header_package(CLI11 CLI11::CLI11)
_bladespin_header_package(spdlog spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

# SDL2_image 2.6's package config asks for libjpeg and libpng whenever JPEG and PNG are on, even when its
# stb backend (as built here) decodes both itself; nothing of them is linked.
foreach(name JPEG::JPEG PNG::PNG)
    if(NOT TARGET ${name})
        add_library(${name} INTERFACE IMPORTED)
    endif()
endforeach()

# Static SDL builds name their targets *-static; the game links the plain names.
function(_bladespin_plain_target name)
    if(NOT TARGET ${name} AND TARGET ${name}-static)
        add_library(${name} INTERFACE IMPORTED GLOBAL)
        set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${name}-static)
    endif()
endfunction()

# Runs once every target exists: the game's executable becomes the page's .js, .wasm and .data.
# The JavaScript helpers SDL's audio calls (a file: their names start with a dollar sign, which the
# link command line would not pass through intact).
set(_sdl_js_functions "${CMAKE_BINARY_DIR}/sdl-js-functions.json")
file(WRITE "${_sdl_js_functions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(bladespin_web_page)
    foreach(name SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
        _bladespin_plain_target(${name})
        if(NOT TARGET ${name})
            message(FATAL_ERROR "${name} not found in ${BLADESPIN_WEB_PREFIX}")
        endif()
    endforeach()
    # The assets as the page ships them (cmake/WebBundle.cmake), re-staged when a desktop asset changes.
    set(bundle "${CMAKE_BINARY_DIR}/bundle")
    file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${BLADESPIN_WEB_ASSETS}/*")
    # The desktop build's own files in that folder change with every build of it; they are not shipped.
    list(FILTER asset_files EXCLUDE REGEX "/CMakeFiles/|/Makefile$|/cmake_install\\.cmake$")
    add_custom_command(OUTPUT ${bundle}.stamp
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${BLADESPIN_WEB_ASSETS} -DTARGET=${bundle}
                -P ${CMAKE_SOURCE_DIR}/cmake/WebBundle.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${bundle}.stamp
        DEPENDS ${asset_files} ${CMAKE_SOURCE_DIR}/cmake/WebBundle.cmake
        COMMENT "Staging the page's assets")
    add_custom_target(bladespin_bundle DEPENDS ${bundle}.stamp)
    add_dependencies(bladespin bladespin_bundle)
    set_property(TARGET bladespin APPEND PROPERTY LINK_DEPENDS ${bundle}.stamp)
    set_target_properties(bladespin PROPERTIES
        SUFFIX ".js"
        RUNTIME_OUTPUT_DIRECTORY "${BLADESPIN_WEB_OUTPUT}")
    target_link_options(bladespin PRIVATE
        "SHELL:--preload-file ${bundle}@/assets"
        "SHELL:-s ALLOW_MEMORY_GROWTH=1"
        "SHELL:-s INITIAL_MEMORY=67108864"
        "SHELL:-s EXIT_RUNTIME=1"
        "SHELL:-s FORCE_FILESYSTEM=1"
        "SHELL:-s FETCH=1"
        "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency']"
        "SHELL:-s EXPORTED_FUNCTIONS=['_main','_bladespin_probe','_bladespin_fetch_remote','_bladespin_remote_result','_bladespin_analytics_probe','_bladespin_open_url']"
        "SHELL:-s ENVIRONMENT=web"
        "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_sdl_js_functions}"
        -lidbfs.js)
    set(page_files ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/bladespin-page.js)
    add_custom_target(bladespin_page_files
        COMMAND ${CMAKE_COMMAND} -E make_directory ${BLADESPIN_WEB_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${BLADESPIN_WEB_OUTPUT}/
        DEPENDS ${page_files})
    add_dependencies(bladespin bladespin_page_files)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL bladespin_web_page)
