# Compiles through ccache when it is installed (scripts/install-deps installs it), so a fresh clone on a
# machine that built the same sources before reuses the objects from ~/.cache/ccache. Paths are hashed
# relative to the source folder and the working directory is left out, so clones in different folders
# share the cache. BLADESPIN_CCACHE=OFF compiles directly.
option(BLADESPIN_CCACHE "Compile through ccache when it is installed" ON)
if(BLADESPIN_CCACHE AND NOT EMSCRIPTEN)
    find_program(BLADESPIN_CCACHE_PROGRAM ccache)
    if(BLADESPIN_CCACHE_PROGRAM)
        set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
                     ${BLADESPIN_CCACHE_PROGRAM})
        set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
        set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    endif()
endif()
