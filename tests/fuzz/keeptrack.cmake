quorvel_fuzz_target(fuzz_setfile
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/keeptrack_setfile_fuzz.cpp
  LIBS quorvel_keeptrack quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/sets)
