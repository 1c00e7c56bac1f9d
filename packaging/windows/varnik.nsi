; The Windows installer: a per-user install of the portable folder, so that the updater may write
; to it without administrator rights. Built by scripts/package.sh windows:
;   makensis -DVERSION=1.7 -DVERSION4=1.7.0.0 -DRELEASE=<release folder> -DOUTFILE=<setup.exe>
;            varnik.nsi
; Silent with /S, install and uninstall alike. Simplified Chinese first (the language of the
; game, and of these pages wherever the system's is neither of the two), English second. Saved
; as UTF-8 with a byte-order mark, which makensis reads as Unicode.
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
!ifndef RELEASE
  !error "define RELEASE: the release folder to install (what versions\<VERSION>\ holds)"
!endif
!ifndef OUTFILE
  !error "define OUTFILE: the setup program to write"
!endif

; PRODUCT names the folder and the uninstall key, which the updater looks up; SHOWN is what the
; player reads: the main window's caption.
!define PRODUCT "Varnik"
!define SHOWN "Varnik数独游戏辅助器"
!define PUBLISHER "Varnik开发者"
!define LAUNCHER "varnik-sudoku.exe"
!define RELEASE_LAUNCHER "varnik-launcher.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "${SHOWN}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${SHOWN}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${SHOWN} ${VERSION}"
Caption "${SHOWN} ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "${SHOWN}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${SHOWN} ${VERSION} 安装程序"
VIAddVersionKey /LANG=0 "LegalCopyright" "Varnik developers"

!define MUI_ICON "${__FILEDIR__}\varnik.ico"
!define MUI_UNICON "${__FILEDIR__}\varnik.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; The uninstaller removes the program folder whole: a folder that already holds other files is
; refused here (browsing appends "\Varnik" to the folder chosen, as the default has it).
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${LAUNCHER}"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunGame)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one shown where the system's is not among them.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString RunGame ${LANG_SIMPCHINESE} "运行 Varnik数独"
LangString RunGame ${LANG_ENGLISH} "Run Varnik Sudoku"
LangString FolderInUse ${LANG_SIMPCHINESE} \
  "这个文件夹里已有别的文件。请选择一个空文件夹：卸载时会删除整个程序文件夹。"
LangString FolderInUse ${LANG_ENGLISH} \
  "This folder already holds other files. Choose an empty folder: uninstalling removes the whole program folder."

Function CheckFolder
  ${DirState} "$INSTDIR" $0
  ${If} $0 == 1
  ${AndIfNot} ${FileExists} "$INSTDIR\current"
    MessageBox MB_ICONEXCLAMATION|MB_OK "$(FolderInUse)"
    Abort
  ${EndIf}
FunctionEnd

Section "Install"
  SetShellVarContext current
  ; The layout updates work in: the release in versions\<version>\, `current`, and the launcher
  ; at the top, a copy of the release's own (the setup carries it once).
  SetOutPath "$INSTDIR\versions\${VERSION}"
  File "${RELEASE}\*.*"
  SetOutPath "$INSTDIR"
  CopyFiles /SILENT "$INSTDIR\versions\${VERSION}\${RELEASE_LAUNCHER}" "$INSTDIR\${LAUNCHER}"
  FileOpen $0 "$INSTDIR\current" w
  FileWrite $0 "${VERSION}$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${LAUNCHER}" "" "$INSTDIR\${LAUNCHER}" 0
  CreateShortCut "$DESKTOP\${SHORTCUT}" "$INSTDIR\${LAUNCHER}" "" "$INSTDIR\${LAUNCHER}" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${SHOWN}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${LAUNCHER},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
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
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  ${If} ${FileExists} "$INSTDIR\${LAUNCHER}"
  ${AndIf} ${FileExists} "$INSTDIR\current"
    RMDir /r "$INSTDIR"
  ${Else}
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
