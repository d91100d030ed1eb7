# Registers tests with CTest; every tests folder uses these.
#
#   tessivar_add_test(TEST_NAME
#       SOURCES tst_x.cpp ...      builds a program named after the first source
#     | PROGRAM target             or runs one built already, with other settings
#       [LIBRARIES ...] [INCLUDES ...] [DEFINITIONS ...] [ENVIRONMENT VAR=value ...]
#       [X11] [LABELS ...] [TIMEOUT seconds])
#
# A test runs on Qt's offscreen platform (with the options its ENVIRONMENT
# gives it, as QT_QPA_PLATFORM=offscreen:configfile=...) unless it says X11: then it runs in
# a private X server started by xvfb-run, and is reported as skipped, with the
# reason, on a machine that has none. Such tests carry the label x11, so that
# a package build, which has no X server, can leave them out.
find_program(XVFB_RUN xvfb-run)

function(tessivar_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "X11" "PROGRAM;TIMEOUT"
                          "SOURCES;LIBRARIES;INCLUDES;DEFINITIONS;ENVIRONMENT;LABELS")
    if(arg_SOURCES)
        list(GET arg_SOURCES 0 first_source)
        get_filename_component(program ${first_source} NAME_WE)
        add_executable(${program} ${arg_SOURCES})
        target_link_libraries(${program} PRIVATE Qt6::Test ${arg_LIBRARIES})
        target_include_directories(${program} PRIVATE ${arg_INCLUDES})
        target_compile_definitions(${program} PRIVATE ${arg_DEFINITIONS})
    else()
        set(program ${arg_PROGRAM})
    endif()

    set(environment ${arg_ENVIRONMENT})
    if(arg_X11 AND NOT XVFB_RUN)
        add_test(NAME ${name} COMMAND sh -c
            "echo 'skipped: ${name} needs a private X server: install xvfb (xvfb-run)'; exit 77")
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS x11)
        return()
    elseif(arg_X11)
        add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                 $<TARGET_FILE:${program}>)
        list(APPEND environment QT_QPA_PLATFORM=xcb)
    else()
        add_test(NAME ${name} COMMAND ${program})
        if(NOT environment MATCHES "QT_QPA_PLATFORM=offscreen")
            list(APPEND environment QT_QPA_PLATFORM=offscreen)
        endif()
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    set(labels ${arg_LABELS})
    if(arg_X11)
        list(APPEND labels x11)
    endif()
    if(labels)
        set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    endif()
    if(arg_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
endfunction()

# Registers a check that is a command of its own (a script), run in a private
# X server, or reported as skipped where there is none:
#   tessivar_add_x11_check(TEST_NAME COMMAND...)
function(tessivar_add_x11_check name)
    if(NOT XVFB_RUN)
        add_test(NAME ${name} COMMAND sh -c
            "echo 'skipped: ${name} needs a private X server: install xvfb (xvfb-run)'; exit 77")
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS x11)
        return()
    endif()
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS x11)
endfunction()
