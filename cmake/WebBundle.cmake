# Stages the page's asset bundle (cmake -DSOURCE=<desktop assets> -DTARGET=<folder> -P WebBundle.cmake):
# the desktop build's assets without the build's own files, and the sounds as Ogg Vorbis, a tenth of
# the download (the engine plays either; the music loop alone is 5 MB as WAV).
find_program(OGGENC oggenc REQUIRED)  # vorbis-tools, installed by scripts/web-deps
file(REMOVE_RECURSE "${TARGET}")
file(COPY "${SOURCE}/" DESTINATION "${TARGET}"
     PATTERN "CMakeFiles" EXCLUDE
     PATTERN "Makefile" EXCLUDE
     PATTERN "cmake_install.cmake" EXCLUDE
     PATTERN "*.md" EXCLUDE)
file(GLOB waves "${TARGET}/sounds/*.wav")
foreach(wave ${waves})
    string(REGEX REPLACE "\\.wav$" ".ogg" ogg "${wave}")
    execute_process(COMMAND ${OGGENC} --quiet --quality=4 --output=${ogg} ${wave} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "oggenc could not encode ${wave}")
    endif()
    file(REMOVE "${wave}")
endforeach()
