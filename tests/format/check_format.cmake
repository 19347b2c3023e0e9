# Fails when a C++ file that git tracks under SOURCE_DIR differs from what CLANG_FORMAT makes
# of it; the message names the files and lines.
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format is missing (scripts/test installs it)")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "version 14\\.")
    message(FATAL_ERROR "the layout is checked with clang-format 14, not: ${version}")
endif()

execute_process(COMMAND git ls-files -- "*.cpp" "*.h"
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE tracked
                RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}: the check needs a git checkout")
endif()
string(STRIP "${tracked}" tracked)
string(REPLACE "\n" ";" files "${tracked}")
if(NOT files)
    message(FATAL_ERROR "git lists no C++ file in ${SOURCE_DIR}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "not laid out as .clang-format says; run clang-format -i on the files above")
endif()
