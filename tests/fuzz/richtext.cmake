quorvel_fuzz_target(fuzz_rtf
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/richtext_rtf_fuzz.cpp
  LIBS quorvel_richtext_core quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/rtf)
