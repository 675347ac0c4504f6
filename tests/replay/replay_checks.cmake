# Recorded sessions play back to the same state, and say so when they cannot.
#   cmake -DBINARY=... -DASSETS=... -DWORK=... -DMODE=headless|windowed [-DXVFB=xvfb-run] -P replay_checks.cmake
# headless: an autoplay session on a profile that has played before (it starts at level 2), with remote
#   settings fetched on a worker thread and frequent interstitials, is recorded and replays to the
#   recorded final hash; when the monster of level 3 has more hit points the replay
#   names the frame that level starts; a recording from another build is refused.
# windowed: an autoplay session recorded in a window (under a virtual display) replays headless to the
#   same final hash.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(code ${code} PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_code wanted what)
    if(NOT code EQUAL ${wanted})
        message(FATAL_ERROR "${what}: expected exit code ${wanted}, got ${code}\n${out}\n${err}")
    endif()
endfunction()

# The hash the recording ends on.
function(final_hash recording)
    file(READ ${recording} text)
    if(NOT text MATCHES "\n[0-9]+ hash ([0-9a-f]+)[^\n]*\n[0-9]+ end\n$")
        message(FATAL_ERROR "${recording} does not end with a hash and \"end\"")
    endif()
    set(hash ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(expect_replay_matches recording)
    final_hash(${recording})
    run(${BINARY} --headless --replay ${recording} --log-level warn)
    expect_code(0 "replay of ${recording}")
    if(NOT out MATCHES "the state matched at all [1-9][0-9]* checkpoints \\(final hash ${hash}\\)")
        message(FATAL_ERROR "the replay did not reach the recorded final hash ${hash}:\n${out}")
    endif()
endfunction()

set(recording ${WORK}/session.bsreplay)
if(MODE STREQUAL "headless")
    # A profile with progress on it: the recording must carry it.
    run(${BINARY} --headless --autoplay --levels 1 --seed 3 --data-dir ${WORK}/data --log-level warn)
    expect_code(0 "the first session")
    file(WRITE ${WORK}/remote.json "{\"gapTimeInter\": 5, \"InterShowAfterLevel\": 1}")
    run(${BINARY} --headless --autoplay --levels 2 --seed 7 --data-dir ${WORK}/data --record ${recording}
        --remote-settings file://${WORK}/remote.json --log-level warn)
    expect_code(0 "the recorded session")
    file(READ ${recording} text)
    if(NOT text MATCHES "\n[0-9]+ work 1\n" OR NOT text MATCHES "\n[0-9]+ click [0-9]+ HouseAd_")
        message(FATAL_ERROR "the recording lacks the worker's result or an interstitial closed")
    endif()
    if(NOT text MATCHES "\nfile UserKnifeConfig [0-9a-f]+\n" OR NOT text MATCHES "\nfile preferences.db [0-9a-f]+\n")
        message(FATAL_ERROR "the recording does not carry the profile")
    endif()
    expect_replay_matches(${recording})

    # The monster of level 3 (the second level played) gets more hit points: the frames up to that level
    # match, the first one after it does not.
    file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
    file(READ ${WORK}/assets/tables/LevelConfig.json levels)
    if(NOT levels MATCHES "\"LevelId\":3,\"MonsterId\":([0-9]+)")
        message(FATAL_ERROR "no level 3 in the level table")
    endif()
    set(monster ${CMAKE_MATCH_1})
    file(READ ${WORK}/assets/tables/MonsterConfig.json monsters)
    string(REGEX REPLACE "(\"Id\":${monster},[^}]*\"HP\":)" "\\19" monsters "${monsters}")
    file(WRITE ${WORK}/assets/tables/MonsterConfig.json "${monsters}")
    run(${BINARY} --headless --replay ${recording} --assets-dir ${WORK}/assets --log-level warn)
    expect_code(1 "replay with a changed table")
    if(NOT out MATCHES "the replay diverges: the first diverging frame is ([0-9]+) \\(every frame before it matched\\)")
        message(FATAL_ERROR "the divergence does not name its frame:\n${out}")
    endif()
    set(diverged ${CMAKE_MATCH_1})
    if(NOT text MATCHES "\n([0-9]+) hash [0-9a-f]+ [^\n]* level=3 ")
        message(FATAL_ERROR "the recording never reaches level 3")
    endif()
    # Level 3 is reached at the earliest 60 frames before its first checkpoint shows it.
    math(EXPR reached "${CMAKE_MATCH_1} - 60")
    if(diverged LESS_EQUAL 60 OR diverged LESS reached OR diverged GREATER ${CMAKE_MATCH_1})
        message(FATAL_ERROR "diverged at frame ${diverged}, not where level 3 begins (by frame ${CMAKE_MATCH_1}):\n${out}")
    endif()

    string(REGEX REPLACE "\nversion [^\n]*\n" "\nversion 0.0.0-elsewhere\n" other "${text}")
    file(WRITE ${WORK}/other.bsreplay "${other}")
    run(${BINARY} --headless --replay ${WORK}/other.bsreplay)
    expect_code(2 "replay from another build")
    if(NOT err MATCHES "recorded by Bladespin 0.0.0-elsewhere and this is Bladespin")
        message(FATAL_ERROR "the refusal does not name the builds:\n${err}")
    endif()
elseif(MODE STREQUAL "windowed")
    run(${XVFB} -a ${BINARY} --autoplay --frames 900 --seed 11 --data-dir ${WORK}/data --record ${recording}
        --log-level warn)
    expect_code(0 "the windowed session")
    expect_replay_matches(${recording})
else()
    message(FATAL_ERROR "MODE must be headless or windowed")
endif()
file(REMOVE_RECURSE ${WORK})
