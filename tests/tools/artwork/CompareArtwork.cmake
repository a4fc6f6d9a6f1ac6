# Runs the artwork generator into an empty folder and compares what it writes with the
# pictures in resources/: every file it writes must be there with the same bytes, and every
# PNG there must be one it writes.
#   cmake -DGENERATOR=<kestal_artwork> -DRESOURCES=<resources/> -DOUTPUT=<scratch folder> -P CompareArtwork.cmake
# Each run writes into a folder of its own in the scratch folder, so that runs of the test
# command side by side on one build do not mix their pictures; it is removed after a match
# and kept for inspection after a mismatch.
cmake_minimum_required(VERSION 3.22)

string(RANDOM LENGTH 12 run)
set(OUTPUT "${OUTPUT}/${run}")
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}"
                RESULT_VARIABLE exitCode
                ERROR_VARIABLE errors)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "the generator failed (${exitCode}): ${errors}")
endif()

file(GLOB generated RELATIVE "${OUTPUT}" "${OUTPUT}/*")
file(GLOB committed RELATIVE "${RESOURCES}" "${RESOURCES}/*.png")
if(NOT generated)
    message(FATAL_ERROR "the generator wrote nothing into ${OUTPUT}")
endif()

set(problems "")
foreach(name IN LISTS generated)
    if(NOT EXISTS "${RESOURCES}/${name}")
        list(APPEND problems "${name} is written but not in resources/")
    else()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}/${name}" "${RESOURCES}/${name}"
                        RESULT_VARIABLE differs)
        if(NOT differs EQUAL 0)
            list(APPEND problems "${name} differs from resources/${name}")
        endif()
    endif()
endforeach()
foreach(name IN LISTS committed)
    if(NOT name IN_LIST generated)
        list(APPEND problems "resources/${name} is not written by the generator")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " report)
    message(FATAL_ERROR "the artwork and resources/ differ (output kept in ${OUTPUT}):\n  ${report}")
endif()

list(LENGTH generated count)
message(STATUS "${count} pictures match resources/")
file(REMOVE_RECURSE "${OUTPUT}")
