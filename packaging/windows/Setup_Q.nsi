; Setup_Q.exe, the Windows installer of Quorvel, made with NSIS (makensis).
;   makensis -DPAYLOAD=<folder with Quorvel.exe and its data> -DOUTFILE=<Setup_Q.exe> Setup_Q.nsi
; Copies the program, Qt, the sounds, pictures and help pages into the
; installation folder, writes the registry values the program
; ("QuorvelHome") and the launcher ("Quorvel") read, adds a start menu entry
; and an uninstaller. /S installs without a window. The detectives' files
; live in the common documents folder and are left alone by the uninstaller.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef PAYLOAD
  !error "makensis -DPAYLOAD=<folder> is needed"
!endif
!ifndef OUTFILE
  !define OUTFILE "Setup_Q.exe"
!endif

!define HOME_KEY "Software\Tessarin\QuorvelHome"
!define LAUNCHER_KEY "Software\Tessarin\Quorvel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"

!include "MUI2.nsh"

Name "Quorvel"
Caption "Quorvel installieren"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tessarin\Quorvel"
InstallDirRegKey HKLM "${LAUNCHER_KEY}" "Path"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Quorvel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Quorvel jetzt starten"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Quorvel" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${PAYLOAD}\*.*"

  WriteRegStr HKLM "${HOME_KEY}" "Path" "$INSTDIR"
  WriteRegStr HKLM "${HOME_KEY}" "Wav" "$INSTDIR\WAV"
  WriteRegStr HKLM "${HOME_KEY}" "Bmp" "$INSTDIR\BMP"
  WriteRegStr HKLM "${HOME_KEY}" "Hlp" "$INSTDIR\HLP"
  WriteRegStr HKLM "${LAUNCHER_KEY}" "Path" "$INSTDIR"

  CreateDirectory "$SMPROGRAMS\Quorvel"
  CreateShortcut "$SMPROGRAMS\Quorvel\Quorvel.lnk" "$INSTDIR\Quorvel.exe" "" "$INSTDIR\Quorvel.exe" 0
  CreateShortcut "$SMPROGRAMS\Quorvel\Quorvel entfernen.lnk" "$INSTDIR\Uninstall.exe"

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quorvel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tessarin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quorvel.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; Only what the installer put there: the detectives' files are elsewhere
  ; (common documents folder) and stay.
  RMDir /r "$INSTDIR\BMP"
  RMDir /r "$INSTDIR\WAV"
  RMDir /r "$INSTDIR\HLP"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\*.cfg"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\credits.txt"
  RMDir "$INSTDIR"
  RMDir "$INSTDIR\.."

  Delete "$SMPROGRAMS\Quorvel\Quorvel.lnk"
  Delete "$SMPROGRAMS\Quorvel\Quorvel entfernen.lnk"
  RMDir "$SMPROGRAMS\Quorvel"

  DeleteRegKey HKLM "${HOME_KEY}"
  DeleteRegKey HKLM "${LAUNCHER_KEY}"
  DeleteRegKey /ifempty HKLM "Software\Tessarin"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
