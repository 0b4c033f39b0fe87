# Compile settings shared by every target of the suite.
add_library(quillon_config INTERFACE)
target_compile_features(quillon_config INTERFACE cxx_std_20)
target_compile_definitions(quillon_config INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QUILLON_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    QUILLON_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    QUILLON_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    QUILLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_compile_options(quillon_config INTERFACE -Wall -Wextra -Wpedantic)
if(QUILLON_WERROR)
    target_compile_options(quillon_config INTERFACE -Werror)
endif()

# Core code must not reach widgets by the qualified path either (<QtWidgets/QWidget> is found through
# Qt's top include folder): with the widgets' global header taken as read, every widget header fails.
add_library(quillon_no_widgets INTERFACE)
target_compile_definitions(quillon_no_widgets INTERFACE QTWIDGETSGLOBAL_H)

# Splits the sources of a folder tree between its two layers: everything below folder/ui goes
# to ui_target, the rest but main.cpp to core_target. Only ui targets link Qt Widgets, so a
# widget header included by core code does not build.
function(quillon_add_layered_sources folder core_target ui_target)
    target_link_libraries(${core_target} PRIVATE quillon_no_widgets)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative "${folder}" "${source}")
        if(relative MATCHES "^ui/")
            target_sources(${ui_target} PRIVATE ${source})
        elseif(NOT relative STREQUAL "main.cpp")
            target_sources(${core_target} PRIVATE ${source})
        endif()
    endforeach()
endfunction()

# Stops configuring when a setting does not have the form the programs need: it must match
# pattern and, when length is above 0, have exactly that many characters.
function(quillon_check_setting name pattern length description)
    string(LENGTH "${${name}}" actual)
    if(NOT "${${name}}" MATCHES "${pattern}" OR (length GREATER 0 AND NOT actual EQUAL length))
        message(FATAL_ERROR "${name} must be ${description}")
    endif()
endfunction()
