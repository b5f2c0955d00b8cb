; The NSIS setup program of the Windows client: a per-user installation without administrator
; rights into the user's own program folder, a Start-menu shortcut, an uninstaller registered for
; the user, and the WebView2 step (qiro-ops-webview2-setup.exe, installed beside the client so
; that it can be run again later) when no runtime is found.
;
; makensis is given the files and the identity on its command line (packaging/CMakeLists.txt):
;   -DCLIENT_EXE=... -DHELPER_EXE=... -DICON=... -DOUTPUT=...
;   -DPRODUCT=... -DVERSION=... -DPUBLISHER=... -DIDENTIFIER=...
; and where the bootstrapper comes from and who must have signed it (the helper's defaults):
;   -DBOOTSTRAPPER_URL=... -DBOOTSTRAPPER_SIGNER=...
; A signed build also names the program that signs a file in place (-DSIGN_FILE=...): the
; uninstaller, which the setup writes at install time, is signed here when makensis makes it.
; The user's web view data folder (%LOCALAPPDATA%\IDENTIFIER) belongs to the user, not to the
; installation: an upgrade leaves it alone, and the uninstaller deletes it only when asked to.

Unicode true
; Only the 64-bit stub: the client is a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define CLIENT_FILE "qiro-ops-desktop.exe"
!define HELPER_FILE "qiro-ops-webview2-setup.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIER}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

Name "${PRODUCT}"
OutFile "${OUTPUT}"
!ifdef SIGN_FILE
  !uninstfinalize '"${SIGN_FILE}" "%1"'
!endif
; The usual place of per-user programs (FOLDERID_UserProgramFiles); an earlier installation's
; folder wins, so that an upgrade replaces the files where they are.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${CLIENT_FILE}"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_NOTCHECKED

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.DataPage un.DataPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "${PRODUCT}" SecProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=${CLIENT_FILE}" "${CLIENT_EXE}"
  File "/oname=${HELPER_FILE}" "${HELPER_EXE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${CLIENT_FILE}" "" \
    "$INSTDIR\${CLIENT_FILE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${CLIENT_FILE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The WebView2 step never waits for the user (--quiet): its message is shown here, and skipped
; by a silent setup.
Section "-WebView2 Runtime" SecRuntime
  DetailPrint "Looking for the Microsoft Edge WebView2 Runtime..."
  nsExec::ExecToStack '"$INSTDIR\${HELPER_FILE}" --quiet --download "${BOOTSTRAPPER_URL}" --signer "${BOOTSTRAPPER_SIGNER}"'
  Pop $0
  Pop $1
  DetailPrint "$1"
  ${If} $0 != 0
    ${If} $1 == ""
      StrCpy $1 "The Microsoft Edge WebView2 Runtime could not be checked ($0). Please download and install it from https://developer.microsoft.com/microsoft-edge/webview2/ before you start ${PRODUCT}."
    ${EndIf}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$1" /SD IDOK
  ${EndIf}
SectionEnd

; The uninstaller's one page: what goes, and a box, not ticked, for the user's data. A silent
; uninstall shows no page, so it keeps the data.
Var DeleteDataBox
Var DeleteData

Function un.DataPage
  !insertmacro MUI_HEADER_TEXT "Uninstall ${PRODUCT}" "Remove ${PRODUCT} from this computer."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "${PRODUCT} will be removed from this computer: the program, its Start-menu shortcut and its registration.$\r$\n$\r$\nYour data (logins, settings and cached pages in $LOCALAPPDATA\${IDENTIFIER}) is kept unless you tick the box below."
  Pop $0
  ${NSD_CreateCheckbox} 0 52u 100% 12u "Also delete my ${PRODUCT} data"
  Pop $DeleteDataBox
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:&Uninstall"
  nsDialogs::Show
FunctionEnd

Function un.DataPageLeave
  ${NSD_GetState} $DeleteDataBox $DeleteData
FunctionEnd

Section "un.${PRODUCT}"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\${CLIENT_FILE}"
  Delete "$INSTDIR\${HELPER_FILE}"
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  ; Not recursive: whatever else is in the folder was not put there by us.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $DeleteData == ${BST_CHECKED}
    RMDir /r "$LOCALAPPDATA\${IDENTIFIER}"
  ${EndIf}
SectionEnd
