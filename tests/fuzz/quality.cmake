# The door screen's list of names, through the steps its reader takes
# (line split, code page, trimming, file-name check).
quorvel_fuzz_target(fuzz_userlist
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/quality_userlist_fuzz.cpp
  LIBS quorvel_users quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/userlist)

# The WAV decoder of the media player: every sound file of the installation
# passes it.
quorvel_fuzz_target(fuzz_wav
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/quality_wav_fuzz.cpp
  LIBS quorvel_wav
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/wav)

# The sample converter, for sounds whose format the output refuses.
quorvel_fuzz_target(fuzz_pcm
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/quality_pcm_fuzz.cpp
  LIBS quorvel_wav
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/pcm)
