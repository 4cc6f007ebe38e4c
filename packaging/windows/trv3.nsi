; SPDX-FileCopyrightText: 2026 TRV3 developers
; SPDX-License-Identifier: MIT
; The Windows installer: TRV3 for the user who installs it (in their own programs folder, no
; administrator needed) or for every user of the machine (in Program Files), with a Start-menu
; shortcut and an entry in Add/Remove Programs; an uninstaller that takes away exactly what was
; installed. Pages in Japanese, the program's language. /S installs and uninstalls silently;
; /CurrentUser and /AllUsers choose the install mode without the page. An administrator installs
; for every user unless they choose otherwise, anyone else for themselves; an install over an
; earlier one goes where that one went.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=<shown version> -DVERSION_NUMBERS=<four numbers>
;          -DSOURCE=<folder with trv3.exe and licences> -DFILES=<file-list prefix>
;          -DOUTFILE=<setup.exe> -DSIZE_KB=<installed size> -DICON=<trv3.ico>
;          [-DSIGN=<command that signs the file it is given in place>] trv3.nsi
; <FILES>-install.nsh and <FILES>-uninstall.nsh list the files of SOURCE (scripts/build-windows).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "TRV3"
!define PUBLISHER "TRV3 developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TRV3"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} セットアップ"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "(C) 2026 ${PUBLISHER}, MIT License"

; The uninstaller is signed before it is packed into the installer, as the installer is after.
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

; Per-user or per-machine, by NSIS's MultiUser header: "Highest" asks an administrator to
; elevate and lets anyone else install for themselves without. The folder and mode of an earlier
; install are read back from its entry in Add/Remove Programs (HKLM or HKCU). The uninstaller
; finds its own mode itself (un.onInit).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_FUNCTION keepCommandLineFolder
!define MULTIUSER_NOUNINSTALL
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION startInstalledProgram

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Var CommandLineFolder

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP|MB_OK "${PRODUCT} は 64 ビット版の Windows で動きます。" /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  ; /D= sets the folder before this runs; the install mode would put its own in its place.
  StrCpy $CommandLineFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function keepCommandLineFolder
  ${If} $CommandLineFolder != ""
    StrCpy $INSTDIR $CommandLineFolder
  ${EndIf}
FunctionEnd

; The installer runs elevated for an administrator: started from it, TRV3 would run as
; administrator too. Explorer, the user's own shell, starts it as the user who is logged on.
Function startInstalledProgram
  ${If} $MultiUser.Privileges == "Admin"
  ${OrIf} $MultiUser.Privileges == "Power"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\trv3.exe"'
  ${Else}
    Exec '"$INSTDIR\trv3.exe"'
  ${EndIf}
FunctionEnd

; The uninstaller's mode is that of the entry that names its folder: HKLM's for a per-machine
; install, else the user's own.
Function un.onInit
  SetRegView 64
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; A running TRV3 holds its executable, which can then be neither replaced nor deleted: install and
; uninstall stop before they change anything, with exit code 2, rather than leave the old program
; in place behind a silent install's success, or an executable with no entry left to remove it by.
!macro StopIfRunning PREFIX
  Function ${PREFIX}stopIfRunning
    ${If} ${FileExists} "$INSTDIR\trv3.exe"
      ClearErrors
      FileOpen $0 "$INSTDIR\trv3.exe" a
      ${If} ${Errors}
        MessageBox MB_ICONSTOP|MB_OK "${PRODUCT} が動いています。${PRODUCT} を終了してから、もう一度実行してください。" /SD IDOK
        Abort
      ${EndIf}
      FileClose $0
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro StopIfRunning ""
!insertmacro StopIfRunning "un."

Section "TRV3"
  Call stopIfRunning
  ; Over an earlier install in this folder: its own uninstaller takes away what it put there,
  ; which may be files that this version no longer has, and nothing else.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ClearErrors
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
      MessageBox MB_ICONSTOP|MB_OK "前にインストールされた ${PRODUCT} を削除できませんでした。" /SD IDOK
      Abort
    ${EndIf}
  ${EndIf}
  !include "${FILES}-install.nsh"
  ; The folder the shortcut starts the program in.
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\trv3.exe" "" "$INSTDIR\trv3.exe" 0

  ; HKLM for every user, HKCU for the one who installed (SetShellVarContext by the install mode).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trv3.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://trv3.org/"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Exactly the files the installer put there, and its folders where they are left empty: a folder
; the user chose may hold other files. The shortcut and the entry go only where they are this
; install's: another install may have taken them over since.
Section "Uninstall"
  Call un.stopIfRunning
  !include "${FILES}-uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
