; SPDX-FileCopyrightText: 2026 TRV3 developers
; SPDX-License-Identifier: MIT
; The Windows installer: TRV3 for every user of the machine, in Program Files\TRV3, with a
; Start-menu shortcut and an entry in Add/Remove Programs; an uninstaller that takes away all of
; it. Pages in Japanese, the program's language. /S installs and uninstalls silently.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=<as users see it> -DVERSION_NUMBERS=<four numbers> -DSOURCE=<folder with trv3.exe and licences>
;          -DOUTFILE=<setup.exe> -DSIZE_KB=<installed size> -DICON=<trv3.ico> trv3.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!define PRODUCT "TRV3"
!define PUBLISHER "TRV3 developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TRV3"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\TRV3"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} セットアップ"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "(C) 2026 ${PUBLISHER}, MIT License"

!include "MUI2.nsh"
!include "x64.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\trv3.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP|MB_OK "${PRODUCT} は 64 ビット版の Windows で動きます。" /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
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
  SetOutPath "$INSTDIR"
  ; Over an earlier install: its licence texts go, so that only this version's remain.
  RMDir /r "$INSTDIR\licenses"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\trv3.exe" "" "$INSTDIR\trv3.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trv3.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://trv3.org/"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a folder the user chose may hold other files.
Section "Uninstall"
  Call un.stopIfRunning
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\trv3.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
