# Registers tests with CTest; every tests folder uses these.
#
#   tessivar_add_test(TEST_NAME
#       SOURCES tst_x.cpp ...      builds a program named after the first source
#     | PROGRAM target             or runs one built already, with other settings
#       [LIBRARIES ...] [INCLUDES ...] [DEFINITIONS ...] [ENVIRONMENT VAR=value ...]
#       [X11] [NEEDS VARIABLE ...] [LABELS ...] [TIMEOUT seconds])
#
#   tessivar_add_session_test(TEST_NAME MODE [NEEDS VARIABLE ...] COMMAND ...)
#   tessivar_add_x11_check(TEST_NAME [NEEDS VARIABLE ...] COMMAND ...)   the same in MODE desktop
#
# NEEDS names the variables of find_program() results the test cannot run
# without: where one is not found, the test is reported as skipped, naming it.
#
# Every test runs in a session of its own (tests/clean-session.sh): new home
# and runtime folders, its own settings, nothing of the caller's environment
# but PATH and the sanitizers' options. A test runs on Qt's offscreen
# platform (MODE offscreen) unless it says X11: then it runs as on a desktop,
# in a private X server (xvfb-run) with a private session bus
# (dbus-run-session), and is reported as skipped, with the reason, on a
# machine that lacks either. Such tests carry the label x11, so that a
# package build, which has no X server, can leave them out.
find_program(XVFB_RUN xvfb-run)
find_program(DBUS_RUN_SESSION dbus-run-session)
set(TESSIVAR_CLEAN_SESSION ${CMAKE_CURRENT_LIST_DIR}/../tests/clean-session.sh)

# MODE: offscreen, desktop (X server and session bus) or x11-no-bus.
function(tessivar_add_session_test name mode)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SETTINGS;LABELS;NEEDS;COMMAND")
    set(labels ${arg_LABELS})
    set(missing "")
    if(NOT mode STREQUAL "offscreen")
        list(APPEND labels x11)
        if(NOT XVFB_RUN)
            set(missing "a private X server: install xvfb (xvfb-run)")
        elseif(mode STREQUAL "desktop" AND NOT DBUS_RUN_SESSION)
            set(missing "a private session bus: install dbus (dbus-run-session)")
        endif()
    endif()
    foreach(needed IN LISTS arg_NEEDS)
        if(NOT ${needed} AND NOT missing)
            set(missing "${needed} (scripts/install-deps.sh installs it)")
        endif()
    endforeach()
    if(missing)
        add_test(NAME ${name} COMMAND sh -c "echo 'skipped: ${name} needs ${missing}'; exit 77")
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    else()
        add_test(NAME ${name} COMMAND ${TESSIVAR_CLEAN_SESSION} ${mode} ${arg_SETTINGS}
                 -- ${arg_COMMAND})
    endif()
    if(labels)
        set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    endif()
endfunction()

function(tessivar_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "X11" "PROGRAM;TIMEOUT"
                          "SOURCES;LIBRARIES;INCLUDES;DEFINITIONS;ENVIRONMENT;LABELS;NEEDS")
    if(arg_SOURCES)
        list(GET arg_SOURCES 0 first_source)
        get_filename_component(program ${first_source} NAME_WE)
        add_executable(${program} ${arg_SOURCES})
        target_link_libraries(${program} PRIVATE Qt6::Test ${arg_LIBRARIES})
        target_include_directories(${program} PRIVATE ${arg_INCLUDES})
        target_compile_definitions(${program} PRIVATE ${arg_DEFINITIONS})
        if(WIN32) # a static Qt links in only the platforms it is told to
            qt_import_plugins(${program} INCLUDE Qt6::QOffscreenIntegrationPlugin)
        endif()
    else()
        set(program ${arg_PROGRAM})
    endif()

    set(mode offscreen)
    if(arg_X11)
        set(mode desktop)
    endif()
    tessivar_add_session_test(${name} ${mode} SETTINGS ${arg_ENVIRONMENT}
        LABELS ${arg_LABELS} NEEDS ${arg_NEEDS} COMMAND $<TARGET_FILE:${program}>)
    if(arg_TIMEOUT)
        # A test that needs a time-out of its own is a long one: a parallel
        # run starts the costlier tests first, and ends the sooner.
        set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} COST ${arg_TIMEOUT})
    endif()
endfunction()

function(tessivar_add_x11_check name)
    tessivar_add_session_test(${name} desktop ${ARGN})
endfunction()
