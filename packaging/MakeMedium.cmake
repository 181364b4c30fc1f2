# Lays out the installation medium as it would be burnt or copied to a stick:
# the launcher with its title picture, the installer, and beside them the
# payload the installer copies (program, media folders, set files, credits,
# the icon for the menu entry). The program and its sound module go without
# their symbols, which keeps the medium small and the installation quick.
#   cmake -DLAYOUT=<bin> -DLAUNCHER=<file> -DTITLE=<file> -DINSTALLER=<file>
#         -DICONS=<folder with hicolor/> -DPROGRAM=<name> -DMEDIUM=<folder>
#         [-DSTRIP=<strip>] -P MakeMedium.cmake
foreach(var LAYOUT LAUNCHER TITLE INSTALLER ICONS PROGRAM MEDIUM)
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
file(COPY "${ICONS}/hicolor" DESTINATION "${MEDIUM}/icons")
if(STRIP)
  foreach(binary ${PROGRAM} libquorvel_media.so)
    if(EXISTS "${MEDIUM}/${binary}")
      execute_process(COMMAND "${STRIP}" --strip-unneeded "${MEDIUM}/${binary}" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "Cannot strip ${MEDIUM}/${binary}")
      endif()
    endif()
  endforeach()
endif()
message(STATUS "Installation medium laid out in ${MEDIUM}")
