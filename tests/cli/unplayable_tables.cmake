# A game whose authored knife table is empty stops at start-up with a message naming the file and exit
# code 3, instead of starting a game that cannot be played.
#   cmake -DBINARY=... -DASSETS=... -DWORK=... -P unplayable_tables.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
file(WRITE ${WORK}/assets/tables/KnifeConfig.json "[]")
execute_process(COMMAND ${BINARY} --headless --frames 120 --assets-dir ${WORK}/assets --data-dir ${WORK}/data
                RESULT_VARIABLE code ERROR_VARIABLE log OUTPUT_VARIABLE out)
if(NOT code EQUAL 3)
    message(FATAL_ERROR "expected exit code 3, got ${code}\n${log}")
endif()
if(NOT log MATCHES "The game cannot be played: it holds no knife \\(authored table [^)]*KnifeConfig.json\\)")
    message(FATAL_ERROR "the fault does not name the table:\n${log}")
endif()
if(NOT log MATCHES "The game stops")
    message(FATAL_ERROR "the start-up did not stop:\n${log}")
endif()
file(REMOVE_RECURSE ${WORK})
