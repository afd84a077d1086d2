# Warnings are errors in the project's own code (not in Qt or other headers,
# which come in as system includes).
function(project_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wformat=2 -Werror)
endfunction()

# Declares a GoogleTest or Qt Test executable from its sources and registers
# it with CTest. Tests run on the Qt offscreen platform against the database
# that the PG* environment names (scripts/test starts a private one), each
# with a configuration folder of its own in the build tree, so that what the
# module remembers for the user (the statement's last request) stays out of
# the user's own folder and out of the other tests.
function(project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  project_warnings(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  add_test(NAME ${name} COMMAND ${name})
  # A test that hangs fails after five minutes instead of holding the run:
  # every program takes well under one.
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}")
endfunction()
