# Runs one fuzz target for SECONDS on a fresh copy of its seeds in WORK_DIR, so that the
# committed corpus is never written to; fails when the target finds a crash.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/artifacts)
file(COPY ${SEEDS}/ DESTINATION ${WORK_DIR}/corpus)
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=${MAX_LEN}
                        -print_final_stats=1 -artifact_prefix=${WORK_DIR}/artifacts/
                        ${WORK_DIR}/corpus
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); its input is in ${WORK_DIR}/artifacts")
endif()
