# quorvel_test(<name> SOURCES ... LIBS ... [GUI] [LABELS ...])
# A GoogleTest binary registered with CTest. GUI tests get a QApplication
# from the shared test main and run on the offscreen platform.
function(quorvel_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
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

# A Qt-free library of logic; links only the standard library and core.
function(quorvel_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# Folders join the build as soon as they have a CMakeLists.txt.
# QUORVEL_SKIP_DIRS (folder names) leaves folders out of a local build.
macro(quorvel_subdir dir)
  get_filename_component(_qv_name ${dir} NAME)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt AND NOT _qv_name IN_LIST QUORVEL_SKIP_DIRS)
    add_subdirectory(${dir})
  endif()
endmacro()
