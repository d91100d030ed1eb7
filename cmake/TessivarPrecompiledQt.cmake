# Qt's widget headers, parsed once for the whole build instead of once for
# every source file: one precompiled header, which every target that links
# Qt Widgets (directly or through the ui libraries) reuses. A native GCC
# build only: the tests define macros of their own (QtTest's), which GCC
# lets pass where the header does not use them. What is shipped is built
# without it (-DTESSIVAR_PRECOMPILED_QT=OFF, as debian/rules does, and the
# Windows build): GCC's output with a precompiled header is not always the
# same twice (one pair of package builds in five differed), and a download
# must be.
option(TESSIVAR_PRECOMPILED_QT "Precompile Qt's widget headers once for every target using them (GCC)" ON)

# The headers most sources include, and what they bring along.
set(tessivar_precompiled_qt_headers
    <QApplication> <QWidget> <QLineEdit> <QLabel> <QPushButton> <QTabBar>
    <QPainter> <QAccessible> <QString> <QMenu> <QTimer> <QScreen>)

# TARGETS: the build's targets, in DIRECTORY and the folders below it.
function(tessivar_targets_below directory targets)
    get_property(found DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        tessivar_targets_below(${folder} below)
        list(APPEND found ${below})
    endforeach()
    set(${targets} ${found} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(tessivar_precompile_qt)
    if(NOT TESSIVAR_PRECOMPILED_QT OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR WIN32)
        return()
    endif()
    add_library(qt_precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/qt_precompiled.cpp)
    target_link_libraries(qt_precompiled PRIVATE Qt6::Widgets)
    target_precompile_headers(qt_precompiled PRIVATE ${tessivar_precompiled_qt_headers})
    tessivar_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$"
           AND libraries MATCHES "(^|;)(Qt6::Widgets|ui|ui_[a-z]+)(;|$)")
            target_precompile_headers(${target} REUSE_FROM qt_precompiled)
        endif()
    endforeach()
endfunction()
