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

# Adds the sources of a folder tree (all .cpp and .h below it) to a target.
function(quillon_add_sources target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${folder}/*.cpp" "${folder}/*.h")
    target_sources(${target} PRIVATE ${sources})
endfunction()

# Stops configuring when a setting does not have the form the programs need: it must match
# pattern and, when length is above 0, have exactly that many characters.
function(quillon_check_setting name pattern length description)
    string(LENGTH "${${name}}" actual)
    if(NOT "${${name}}" MATCHES "${pattern}" OR (length GREATER 0 AND NOT actual EQUAL length))
        message(FATAL_ERROR "${name} must be ${description}")
    endif()
endfunction()
