# The readers of the detective's files: user file, summaries, record files.
# The byte streams and the code page come from core, which is instrumented
# too (see CMakeLists.txt), so that the fuzzer sees their branches and the
# sanitizers watch their reads.
quorvel_fuzz_target(fuzz_userfile
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/users_userfile_fuzz.cpp
  LIBS quorvel_users quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/userfile)
# The journal a run leaves behind, read at the next login.
quorvel_fuzz_target(fuzz_journal
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/users_journal_fuzz.cpp
  LIBS quorvel_users quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/journal)
