# Lays out the installation medium as it would be burnt or copied to a stick:
# the launcher with its title picture, the installer, and beside them the
# payload the installer copies (program, media folders, set files, credits).
#   cmake -DLAYOUT=<bin> -DLAUNCHER=<file> -DTITLE=<file> -DINSTALLER=<file>
#         -DPROGRAM=<name> -DMEDIUM=<folder> -P MakeMedium.cmake
foreach(var LAYOUT LAUNCHER TITLE INSTALLER PROGRAM MEDIUM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeMedium.cmake needs -D${var}=...")
  endif()
endforeach()

set(payload_files ${PROGRAM} std.cfg bmp.cfg credits.txt)
set(payload_dirs BMP WAV HLP)
foreach(item ${payload_files} ${payload_dirs})
  if(NOT EXISTS "${LAYOUT}/${item}")
    message(FATAL_ERROR "The installation in ${LAYOUT} lacks ${item}: build the program and the installation data first.")
  endif()
endforeach()

file(REMOVE_RECURSE "${MEDIUM}")
file(MAKE_DIRECTORY "${MEDIUM}")
file(COPY "${LAUNCHER}" "${INSTALLER}" DESTINATION "${MEDIUM}" USE_SOURCE_PERMISSIONS)
file(COPY "${TITLE}" DESTINATION "${MEDIUM}")
# The sound module of the Linux program goes beside it.
if(EXISTS "${LAYOUT}/libquorvel_media.so")
  file(COPY "${LAYOUT}/libquorvel_media.so" DESTINATION "${MEDIUM}")
endif()
foreach(item ${payload_files})
  file(COPY "${LAYOUT}/${item}" DESTINATION "${MEDIUM}" USE_SOURCE_PERMISSIONS)
endforeach()
foreach(dir ${payload_dirs})
  file(COPY "${LAYOUT}/${dir}" DESTINATION "${MEDIUM}")
endforeach()
message(STATUS "Installation medium laid out in ${MEDIUM}")
