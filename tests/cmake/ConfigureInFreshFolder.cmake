# Configures the project into a folder of its own, removed afterwards, and prints what the
# configuration printed, so that runs of the test command side by side on one build do not
# configure into one folder together.
#   cmake -DSOURCE=<project> -DSCRATCH=<folder> -DJUCE_DIR=<folder> -P ConfigureInFreshFolder.cmake
cmake_minimum_required(VERSION 3.22)

string(RANDOM LENGTH 12 run)
set(binary "${SCRATCH}/${run}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${binary}"
                        "-DKESTAL_JUCE_DIR=${JUCE_DIR}" -DKESTAL_BUILD_TESTS=OFF -DKESTAL_BUILD_BENCHMARKS=OFF
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
file(REMOVE_RECURSE "${binary}")
message("${output}")
