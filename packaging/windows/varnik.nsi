; The Windows installer: a per-user install of the portable folder, so that the updater may write
; to it without administrator rights. Built by scripts/package.sh windows:
;   makensis -DVERSION=1.7 -DVERSION4=1.7.0.0 -DSOURCE=<portable folder> -DOUTFILE=<setup.exe>
;            varnik.nsi
; Silent with /S, install and uninstall alike.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!ifndef VERSION
  !error "define VERSION (dotted numbers, e.g. 1.7)"
!endif
!ifndef VERSION4
  !error "define VERSION4: the version in four numbers, for Windows (1.7.0.0)"
!endif
!ifndef SOURCE
  !error "define SOURCE: the portable folder to install"
!endif
!ifndef OUTFILE
  !error "define OUTFILE: the setup program to write"
!endif

!define PRODUCT "Varnik"
!define LAUNCHER "varnik-sudoku.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Varnik developers"

!define MUI_ICON "${__FILEDIR__}\varnik.ico"
!define MUI_UNICON "${__FILEDIR__}\varnik.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${LAUNCHER}"
; The folder is fixed (the command line's /D= still sets another): the uninstaller removes it
; whole, which must never be a folder the user keeps other files in.
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; The launcher, `current` and versions\<version>\: the layout updates work in.
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${LAUNCHER}" "" \
    "$INSTDIR\${LAUNCHER}" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${LAUNCHER},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Varnik developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The program folder goes whole, every version an update brought with it, when it is one: it
; holds the launcher and `current`. The user's log in %LOCALAPPDATA%\Varnik stays: it is the
; user's, not the program's.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ${If} ${FileExists} "$INSTDIR\${LAUNCHER}"
  ${AndIf} ${FileExists} "$INSTDIR\current"
    RMDir /r "$INSTDIR"
  ${Else}
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
