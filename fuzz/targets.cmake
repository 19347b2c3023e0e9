# The one list of libFuzzer targets: each with the longest input worth trying (a few lines of
# text, or settings and enough random numbers for a full set of 100 exercises) and the
# libraries it drives. fuzz/ builds them, tests/fuzz runs each briefly, and scripts/fuzz reads
# the list by running this file: `cmake -P fuzz/targets.cmake` prints "name max_len" lines.
set(ZIFRANO_FUZZ_TARGETS fuzz_line_split fuzz_text_loading fuzz_creation fuzz_series
    fuzz_preset fuzz_class_messages fuzz_written_numbers fuzz_classes fuzz_profile)

set(fuzz_line_split_MAX_LEN 4096)
set(fuzz_line_split_LIBS zifrano_files Qt6::Core)

set(fuzz_text_loading_MAX_LEN 4096)
set(fuzz_text_loading_LIBS zifrano_platform Qt6::Core)

set(fuzz_creation_MAX_LEN 1024)
set(fuzz_creation_LIBS zifrano_core)

set(fuzz_series_MAX_LEN 1024)
set(fuzz_series_LIBS zifrano_core)

# A preset file is a few hundred bytes; a few KiB lets the fuzzer try long names and lines.
set(fuzz_preset_MAX_LEN 4096)
set(fuzz_preset_LIBS zifrano_files Qt6::Core)

# Messages from the class's devices: each under 1 KiB, a few dozen of them a séance.
set(fuzz_class_messages_MAX_LEN 8192)
set(fuzz_class_messages_LIBS zifrano_core)

# A number or an exercise is a line at most; a few KiB lets the fuzzer try long digit runs.
set(fuzz_written_numbers_MAX_LEN 4096)
set(fuzz_written_numbers_LIBS zifrano_core)

# A ladder of a few belts, or a class list's export: some KiB.
set(fuzz_classes_MAX_LEN 8192)
set(fuzz_classes_LIBS zifrano_files Qt6::Core)

# A profile's text form is at most 256 bytes; a question, a line of a file.
set(fuzz_profile_MAX_LEN 1024)
set(fuzz_profile_LIBS zifrano_core)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(target IN LISTS ZIFRANO_FUZZ_TARGETS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${target} ${${target}_MAX_LEN}")
    endforeach()
endif()
