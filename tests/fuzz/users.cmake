# The readers of the detective's files: user file, summaries, record files.
# The byte streams and the code page come from core; they are compiled into
# the target as well, so that the fuzzer sees their branches and the
# sanitizers watch their reads.
quorvel_fuzz_target(fuzz_userfile
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/users_userfile_fuzz.cpp
          ${CMAKE_SOURCE_DIR}/src/core/Binary.cpp ${CMAKE_SOURCE_DIR}/src/core/Win1252.cpp
  LIBS quorvel_users quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/userfile)
target_compile_options(quorvel_users PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
