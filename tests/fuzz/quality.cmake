# The door screen's list of names, through the steps its reader takes
# (line split, code page, trimming, file-name check).
quorvel_fuzz_target(fuzz_userlist
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/quality_userlist_fuzz.cpp
  LIBS quorvel_users quorvel_core
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/userlist)

# The WAV decoder of the media player: every sound file of the installation
# passes it. Needs Qt Multimedia, which a fuzz build finds on its own. The
# decoder still shares its file with the player, which needs the widgets
# build's platform library; so this target compiles that one file itself.
find_package(Qt6 QUIET COMPONENTS Core Multimedia)
if(Qt6Multimedia_FOUND)
  quorvel_fuzz_target(fuzz_wav
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/quality_wav_fuzz.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/media/AudioPlayer.cpp ${CMAKE_SOURCE_DIR}/src/platform/media/AudioPlayer.h
    LIBS quorvel_core Qt6::Core Qt6::Multimedia
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/wav)
  set_target_properties(fuzz_wav PROPERTIES AUTOMOC ON)
endif()
