# Checks the Debian package that scripts/package made. CHECK names what is checked:
#   control         the control file, as dpkg-deb --info shows it
#   contents        the files that dpkg-deb --contents lists, and the changelog's version
#   runs_offscreen  the program unpacked from the package (dpkg-deb -x) starts offscreen from
#                   there, opens the exercise file given on its command line, and opens
#                   "Progrès…" from the module installed beside it
#
# Expects: CHECK, DEB, DPKG_DEB, READELF, VERSION, ARCH, MULTIARCH, APP_ID, METAINFO, SCRATCH,
# PROBE_DIR.

cmake_minimum_required(VERSION 3.25)

# Checks go on past a failure, so that one run lists every fault.
set(failures "")
macro(fail message)
    list(APPEND failures "${message}")
endmacro()

if(NOT EXISTS "${DEB}")
    message(FATAL_ERROR "no package at ${DEB}")
endif()

macro(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}): ${errors}")
    endif()
endmacro()

if(CHECK STREQUAL "control")
    run("${DPKG_DEB}" --info "${DEB}" control)
    set(control "${output}")
    macro(field name out)
        set(${out} "")
        if(control MATCHES "(^|\n)${name}: ([^\n]*)")
            set(${out} "${CMAKE_MATCH_2}")
        endif()
    endmacro()

    foreach(pair "Package;zifrano" "Version;${VERSION}" "Architecture;${ARCH}"
                 "Section;education" "Priority;optional")
        list(GET pair 0 name)
        list(GET pair 1 expected)
        field(${name} value)
        if(NOT value STREQUAL expected)
            fail("${name} is '${value}', not '${expected}'")
        endif()
    endforeach()

    field(Maintainer maintainer)
    if(NOT maintainer MATCHES "^[^<>]+ <[^@<> ]+@[^@<> ]+\\.[^@<> ]+>$")
        fail("Maintainer '${maintainer}' is not 'Name <address>'")
    endif()

    # Software centres read the homepage from the metainfo; the package manager must show the same.
    file(READ "${METAINFO}" metainfo)
    set(metainfo_homepage "")
    if(metainfo MATCHES "<url type=\"homepage\">([^<]+)</url>")
        set(metainfo_homepage "${CMAKE_MATCH_1}")
    endif()
    field(Homepage homepage)
    if(homepage STREQUAL "" OR NOT homepage STREQUAL metainfo_homepage)
        fail("Homepage '${homepage}' is not the metainfo's '${metainfo_homepage}'")
    endif()

    # The libraries come from the binary and its modules, with the versions that they need (the
    # progress chart's, the voice's and the class network's too); the font and the platform plugins
    # are named; the translations, the voice's plugin and the adapted display's faces only
    # recommended.
    field(Depends depends)
    string(REPLACE ", " ";" depends "${depends}")
    foreach(pattern "^fonts-liberation$" "^qt6-qpa-plugins$" "^libc6 \\(>= [0-9.]+\\)$"
                    "^libqt6core6 \\(>= 6" "^libqt6widgets6 \\(>= 6"
                    "^libqt6charts6 \\(>= 6" "^libqt6texttospeech6 \\(>= 6"
                    "^libqt6httpserver6 \\(>= 6" "^libqt6websockets6 \\(>= 6"
                    "^libqrencode4 \\(>= [0-9.]+\\)$")
        set(found FALSE)
        foreach(dependency IN LISTS depends)
            if(dependency MATCHES "${pattern}")
                set(found TRUE)
            endif()
        endforeach()
        if(NOT found)
            fail("Depends has nothing like '${pattern}': '${depends}'")
        endif()
    endforeach()
    set(recommended qt6-translations-l10n qt6-speech-speechd-plugin speech-dispatcher-espeak-ng
        fonts-sil-andika fonts-opendyslexic)
    foreach(package IN LISTS recommended)
        if(package IN_LIST depends)
            fail("${package} is a dependency; it is only recommended")
        endif()
    endforeach()
    field(Recommends recommends)
    list(JOIN recommended ", " expected)
    if(NOT recommends STREQUAL expected)
        fail("Recommends is '${recommends}', not '${expected}'")
    endif()

    # A synopsis, then an extended description of at least one paragraph.
    if(NOT control MATCHES "(^|\n)Description: ([^\n]+)\n(( [^\n]+\n)+)")
        fail("no Description with a synopsis and an extended description")
    else()
        set(synopsis "${CMAKE_MATCH_2}")
        set(extended "${CMAKE_MATCH_3}")
        string(LENGTH "${synopsis}" synopsis_length)
        if(synopsis_length GREATER 80 OR synopsis MATCHES "\\.$")
            fail("the synopsis '${synopsis}' is over 80 characters or ends with a full stop")
        endif()
        if(NOT extended MATCHES "Zifrano")
            fail("the extended description does not say what Zifrano is: ${extended}")
        endif()
    endif()

elseif(CHECK STREQUAL "contents")
    run("${DPKG_DEB}" --contents "${DEB}")
    string(REGEX REPLACE "\n$" "" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    # Everything under /usr, owned by root, the program executable and the rest readable by all.
    set(expected_files
        "-rwxr-xr-x ./usr/bin/zifrano"
        "-rw-r--r-- ./usr/lib/${MULTIARCH}/zifrano/zifrano-classroom.so"
        "-rw-r--r-- ./usr/lib/${MULTIARCH}/zifrano/zifrano-print.so"
        "-rw-r--r-- ./usr/lib/${MULTIARCH}/zifrano/zifrano-progress.so"
        "-rw-r--r-- ./usr/lib/${MULTIARCH}/zifrano/zifrano-voice.so"
        "-rw-r--r-- ./usr/share/applications/${APP_ID}.desktop"
        "-rw-r--r-- ./usr/share/metainfo/${APP_ID}.metainfo.xml"
        "-rw-r--r-- ./usr/share/mime/packages/${APP_ID}.xml"
        "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/zifrano.svg"
        "-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/zifrano.png"
        "-rw-r--r-- ./usr/share/man/man1/zifrano.1.gz"
        "-rw-r--r-- ./usr/share/doc/zifrano/copyright"
        "-rw-r--r-- ./usr/share/doc/zifrano/changelog.gz")
    set(files "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([-dl][rwxsStT-]+) ([^ ]+) +[0-9]+ [0-9-]+ [0-9:]+ (.+)$")
            fail("unreadable line of --contents: '${line}'")
            continue()
        endif()
        set(mode "${CMAKE_MATCH_1}")
        set(owner "${CMAKE_MATCH_2}")
        set(path "${CMAKE_MATCH_3}")
        if(NOT owner STREQUAL "root/root")
            fail("${path} is owned by ${owner}")
        endif()
        if(NOT path MATCHES "^\\./usr/")
            fail("${path} is outside /usr")
        endif()
        if(mode MATCHES "^d")
            if(NOT mode STREQUAL "drwxr-xr-x")
                fail("directory ${path} has mode ${mode}")
            endif()
        else()
            list(APPEND files "${mode} ${path}")
        endif()
    endforeach()
    foreach(file IN LISTS expected_files)
        if(NOT file IN_LIST files)
            fail("missing or with another mode: ${file}")
        endif()
    endforeach()
    foreach(file IN LISTS files)
        if(NOT file IN_LIST expected_files)
            fail("not expected in the package: ${file}")
        endif()
    endforeach()

    # The changelog that the package manager shows starts with this version.
    set(unpacked "${SCRATCH}/contents")
    file(REMOVE_RECURSE "${unpacked}")
    # dpkg-deb makes the folder it unpacks into, not its parents; this check may run first.
    file(MAKE_DIRECTORY "${SCRATCH}")
    run("${DPKG_DEB}" -x "${DEB}" "${unpacked}")
    find_program(GZIP gzip REQUIRED)
    run("${GZIP}" -dc "${unpacked}/usr/share/doc/zifrano/changelog.gz")
    if(NOT output MATCHES "^zifrano \\(([^)]+)\\) ")
        fail("the changelog does not start with an entry: '${output}'")
    elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        fail("the changelog starts with version ${CMAKE_MATCH_1}, not ${VERSION}")
    endif()

elseif(CHECK STREQUAL "runs_offscreen")
    set(root "${SCRATCH}/root")
    set(home "${SCRATCH}/home")
    file(REMOVE_RECURSE "${root}" "${home}")
    file(MAKE_DIRECTORY "${home}/runtime")
    file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    run("${DPKG_DEB}" -x "${DEB}" "${root}")
    set(program "${root}/usr/bin/zifrano")

    # An RPATH would let the program find libraries of the build instead of the system's.
    foreach(binary "${program}" "${root}/usr/lib/${MULTIARCH}/zifrano/zifrano-print.so"
                   "${root}/usr/lib/${MULTIARCH}/zifrano/zifrano-progress.so"
                   "${root}/usr/lib/${MULTIARCH}/zifrano/zifrano-voice.so")
        run("${READELF}" --dynamic "${binary}")
        if(output MATCHES "\\((RPATH|RUNPATH)\\)[^\n]*")
            fail("${binary} carries ${CMAKE_MATCH_0}")
        endif()
    endforeach()

    # Named as a teacher names files, as the file manager passes it: one argument with a space.
    set(exercises "${home}/Séries de lundi.zfo")
    file(WRITE "${exercises}" "( -4 )x3=?@?=-12\r\n56:8=?@?=7\r\n7+5=?@?=12\r\n")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env
                --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=LD_LIBRARY_PATH
                --unset=SESSION_MANAGER
                "HOME=${home}" "XDG_CONFIG_HOME=${home}/config" "XDG_DATA_HOME=${home}/data"
                "XDG_CACHE_HOME=${home}/cache" "XDG_RUNTIME_DIR=${home}/runtime"
                QT_QPA_PLATFORM=offscreen "QT_PLUGIN_PATH=${PROBE_DIR}"
                QT_QPA_GENERIC_PLUGINS=zifranoopened:timeout=60
                "${program}" "${exercises}"
        WORKING_DIRECTORY "${home}"
        RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT 90)
    if(NOT result EQUAL 0)
        fail("the program ended with '${result}'\n  its report: ${report}\n  its errors: ${errors}")
    endif()
    macro(reported key out)
        set(${out} "<none>")
        if(report MATCHES "(^|\n)${key}=([^\n]*)")
            set(${out} "${CMAKE_MATCH_2}")
        endif()
    endmacro()
    reported(message message)
    if(NOT message STREQUAL "<none>")
        fail("the program shows an error: ${message}")
    endif()
    # The file tab is shown: the title names the file. "Progrès…" and "Voix…" found their modules.
    foreach(pair "title;Séries de lundi.zfo — Zifrano 1" "tab;TabSheet2"
                 "question;( -4 )x3=?" "first;( -4 )x3=?@?=-12" "progress;Progrès" "voice;Voix")
        list(GET pair 0 key)
        list(GET pair 1 expected)
        reported(${key} value)
        if(NOT value STREQUAL expected)
            fail("${key}: '${value}', not '${expected}'")
        endif()
    endforeach()

else()
    message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "package check '${CHECK}' failed:\n  ${report}")
endif()
message(STATUS "package check '${CHECK}' passed")
