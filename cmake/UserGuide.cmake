# The user guide as one HTML page (scripts/make_guide_html.py, with Debian's
# python3-markdown), for the downloads and the package: a user needs no
# Markdown viewer to read it. Sets TESSIVAR_USER_GUIDE_HTML to the page and
# adds the target user-guide that writes it.
find_program(GUIDE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT GUIDE_PYTHON)
    message(FATAL_ERROR "The user guide needs python3 (Debian's python3)")
endif()
execute_process(COMMAND ${GUIDE_PYTHON} -c "import markdown"
    RESULT_VARIABLE guide_markdown_missing OUTPUT_QUIET ERROR_QUIET)
if(guide_markdown_missing)
    message(FATAL_ERROR "The user guide needs python3-markdown (scripts/install-deps.sh installs it)")
endif()
set(guide_source ${PROJECT_SOURCE_DIR}/docs/guide/README.md)
file(GLOB guide_pictures ${PROJECT_SOURCE_DIR}/docs/*.png)
# An ASCII name: makensis reads no other from its command line under the C
# locale. Its Chinese name is given where a user sees it.
set(TESSIVAR_USER_GUIDE_HTML ${PROJECT_BINARY_DIR}/guide/guide.zh_CN.html)
add_custom_command(OUTPUT ${TESSIVAR_USER_GUIDE_HTML}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/guide
    COMMAND ${GUIDE_PYTHON} -B ${PROJECT_SOURCE_DIR}/scripts/make_guide_html.py
        ${guide_source} ${TESSIVAR_USER_GUIDE_HTML}
    DEPENDS ${guide_source} ${guide_pictures} ${PROJECT_SOURCE_DIR}/scripts/make_guide_html.py
    COMMENT "Writing the user guide as HTML"
    VERBATIM)
add_custom_target(user-guide ALL DEPENDS ${TESSIVAR_USER_GUIDE_HTML})
