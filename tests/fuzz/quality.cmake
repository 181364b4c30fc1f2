# The door screen's list of names, through the steps its reader takes
# (line split, code page, trimming, file-name check).
quorvel_fuzz_target(fuzz_userlist
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/quality_userlist_fuzz.cpp
          ${CMAKE_SOURCE_DIR}/src/users/UserName.cpp ${CMAKE_SOURCE_DIR}/src/core/Win1252.cpp
  LIBS quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/userlist)
