# CPack settings of the Windows installer Setup_Q.exe (NSIS), included by
# packaging/CMakeLists.txt on Windows. Kept in a file of its own so they can
# be tried with makensis elsewhere too. Expects QUORVEL_PACKAGE_DIR (the
# folder below $INSTDIR that holds the program, ".").
#
# Setup_Q.exe copies the program and its data into $INSTDIR and writes the
# registry values the program and the launcher read. The installer is a
# 32-bit program: SetRegView 64 puts the values where a 64-bit Quorvel looks
# for them instead of below WOW6432Node.

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME "Setup_Q")
set(CPACK_NSIS_PACKAGE_NAME "Quorvel")
set(CPACK_NSIS_DISPLAY_NAME "Quorvel")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# CPack keeps its own bookkeeping key below Software\<vendor>; it must not be
# the launcher's key "Software\Tessarin\Quorvel".
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "QuorvelSetup")

set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  SetRegView 64
  WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Path" "$INSTDIR"
  WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Wav" "$INSTDIR\WAV"
  WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Bmp" "$INSTDIR\BMP"
  WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Hlp" "$INSTDIR\HLP"
  WriteRegStr HKLM "Software\Tessarin\Quorvel" "Path" "$INSTDIR"
  SetRegView lastused
]=])

# The detectives' data live in the shared documents folder and stay.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  SetRegView 64
  DeleteRegKey HKLM "Software\Tessarin\QuorvelHome"
  DeleteRegKey HKLM "Software\Tessarin\Quorvel"
  DeleteRegKey /ifempty HKLM "Software\Tessarin"
  SetRegView lastused
]=])

# The program sits in $INSTDIR, not in bin\, so the start menu entry is made here.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [=[
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Quorvel.lnk" "$INSTDIR\Quorvel.exe"
]=])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[
  Delete "$SMPROGRAMS\$MUI_TEMP\Quorvel.lnk"
]=])

# Qt's libraries and plugins beside the program.
find_program(QUORVEL_WINDEPLOYQT windeployqt HINTS "${Qt6_DIR}/../../../bin")
if(QUORVEL_WINDEPLOYQT)
  install(CODE "execute_process(COMMAND \"${QUORVEL_WINDEPLOYQT}\" --no-translations --no-compiler-runtime
    \"\${CMAKE_INSTALL_PREFIX}/${QUORVEL_PACKAGE_DIR}/Quorvel.exe\" COMMAND_ERROR_IS_FATAL ANY)" COMPONENT program)
endif()
