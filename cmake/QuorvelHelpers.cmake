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
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} quorvel_testmain)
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
