# quorvel_test(<name> SOURCES ... LIBS ... [GUI] [LABELS ...])
# A GoogleTest binary registered with CTest. GUI tests get a QApplication
# from the shared test main and run on the offscreen platform.
function(quorvel_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  quorvel_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} quorvel_testmain_gui)
    quorvel_test_pch(${name} quorvel_test_pch_gui)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} quorvel_testmain)
    quorvel_test_pch(${name} quorvel_test_pch)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # One run of the whole binary under the emulator instead of one per test.
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    return()
  endif()
  set(layout ${QUORVEL_INSTALL_LAYOUT_DIR})
  if(QUORVEL_EXTERNAL_LAYOUT)
    set(layout ${QUORVEL_EXTERNAL_LAYOUT})
  endif()
  # The environment travels as a launcher: a list-valued ENVIRONMENT property
  # does not survive test discovery.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;QUORVEL_INSTALL_LAYOUT=${layout};QUORVEL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES LABELS "${T_LABELS}")
endfunction()

# GoogleTest and the common Qt and standard headers, compiled once for all
# test binaries of a kind (with or without windows) instead of once per test
# source. The host is an executable like the tests, so that its position-independence
# flags are theirs; GCC takes a precompiled header only where the flags
# match and otherwise reads the headers as usual. Not for cross builds, whose
# compiler is another one.
set(QUORVEL_TEST_PCH_HEADERS
  <algorithm> <cstdint> <cstdio> <cstdlib> <filesystem> <fstream> <functional> <map> <memory> <set>
  <string> <string_view> <vector> <gtest/gtest.h>)
set(QUORVEL_TEST_PCH_GUI_HEADERS ${QUORVEL_TEST_PCH_HEADERS}
  <QApplication> <QCoreApplication> <QDialog> <QDir> <QElapsedTimer> <QFile> <QImage> <QLabel> <QPushButton>
  <QString> <QTemporaryDir> <QTimer> <QWidget>)
option(QUORVEL_TEST_PCH "Precompile the headers shared by the test sources" ON)

function(quorvel_test_pch test host)
  if(NOT QUORVEL_TEST_PCH OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  if(NOT TARGET ${host})
    set(main ${CMAKE_BINARY_DIR}/test_pch/${host}.cpp)
    if(NOT EXISTS ${main})
      file(WRITE ${main} "// Only the precompiled header; main() comes from the test main library.\n")
    endif()
    add_executable(${host} EXCLUDE_FROM_ALL ${main})
    quorvel_warnings(${host})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_pch)
    if(host STREQUAL "quorvel_test_pch_gui")
      target_link_libraries(${host} PRIVATE quorvel_testmain_gui)
      target_precompile_headers(${host} PRIVATE ${QUORVEL_TEST_PCH_GUI_HEADERS})
    else()
      target_link_libraries(${host} PRIVATE quorvel_testmain)
      target_precompile_headers(${host} PRIVATE ${QUORVEL_TEST_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${test} REUSE_FROM ${host})
  # Qt Test defines its folders per target, which would make GCC refuse the
  # shared header; our tests use GoogleTest's main and never read them.
  foreach(target ${host} ${test})
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  endforeach()
endfunction()

# The warnings every target of ours is built with.
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QUORVEL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A Qt-free library of logic. It sees src/ and nothing of Qt (no Qt include
# path, no moc); what it links, core included, each caller names.
function(quorvel_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  quorvel_warnings(${name})
endfunction()

# A library of windows or of our layer over Qt; the caller links Qt.
function(quorvel_qt_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  quorvel_warnings(${name})
endfunction()

# A folder of the build; one that is missing stops the configuration. A macro,
# so that what a folder sets in its PARENT_SCOPE reaches the folder adding it.
macro(quorvel_subdir dir)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt is missing")
  endif()
  add_subdirectory(${dir})
endmacro()
