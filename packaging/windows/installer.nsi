; SPDX-FileCopyrightText: 2026 shisoku-keisan developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows setup. It installs for the current user alone, so that a child's account without
; an administrator can install it: into %LOCALAPPDATA%\Programs\shisoku-keisan, a shortcut in the
; Start menu (and, if wanted, on the desktop) and an entry in Settings > Apps. Its pages are in
; Japanese on a Japanese Windows and in English elsewhere; /S installs with the defaults.
; tools/windows/make-setup defines:
;   VERSION, VERSION_QUAD   4.0 and 4.0.0.0
;   TITLE_FILE              defines WINDOW_TITLE, the title of the program's window, by which
;                           a running copy is found
;   OUTFILE                 the setup to write
;   ICON, LICENSE_FILE      the program's icon; the GPL text for the licence page
;   INSTALL_FILES           File commands for every file of the staged folder
;   UNINSTALL_FILES         Delete and RMDir commands for the same files and their folders

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!define NAME "四則計算"
!define ID "shisoku-keisan"
!define EXE "shisoku-keisan.exe"
!define UNINSTALLER "uninstall.exe"
!define PUBLISHER "shisoku-keisan developers"
!define HOMEPAGE "https://github.com/shisoku-keisan/shisoku-keisan"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${ID}"
!include "${TITLE_FILE}"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${ID}"
BrandingText "${NAME} ${VERSION}"

!include MUI2.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
; The GPL asks for no consent to use the program, so the page goes on with Next.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenseBottom)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a Windows in any language but these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString WelcomeText ${LANG_ENGLISH} "This installs ${NAME}, an arithmetic drill for young children, for this Windows account alone. No administrator password is needed.$\r$\n$\r$\nClick Next to continue."
LangString WelcomeText ${LANG_JAPANESE} "小さな子どものための計算ドリル「${NAME}」を、この Windows アカウントだけにインストールします。管理者のパスワードは要りません。$\r$\n$\r$\n[次へ] を押して続けてください。"
LangString LicenseBottom ${LANG_ENGLISH} "${NAME} is free software: you may use it, pass it on and change it under this licence. Nothing needs to be accepted to use it."
LangString LicenseBottom ${LANG_JAPANESE} "${NAME}はフリーソフトウェアです。このライセンスのもとで、使うことも、人に渡すことも、変えることもできます。使うために同意することはありません。"
LangString SectionProgram ${LANG_ENGLISH} "${NAME} and its Start menu shortcut"
LangString SectionProgram ${LANG_JAPANESE} "${NAME}とスタートメニュー"
LangString SectionDesktop ${LANG_ENGLISH} "A shortcut on the desktop"
LangString SectionDesktop ${LANG_JAPANESE} "デスクトップのショートカット"
LangString Running ${LANG_ENGLISH} "${NAME} is open. Choose OK to close it and go on, or Cancel to stop."
LangString Running ${LANG_JAPANESE} "${NAME}が開いています。[OK] を押すと${NAME}を閉じて続けます。[キャンセル] を押すと中止します。"
LangString StillRunning ${LANG_ENGLISH} "${NAME} could not be closed. Close it, then try again."
LangString StillRunning ${LANG_JAPANESE} "${NAME}を閉じられませんでした。${NAME}を閉じてから、もう一度お試しください。"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${NAME} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}. GPL-3.0-or-later."
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "${ID}-${VERSION}-setup.exe"

; A copy of the program that is open keeps its files in use: it is asked to close (WM_CLOSE, as
; the window's close button does; the program keeps nothing to save) before any file is touched.
; Every copy is closed, and the program file must be free again before this returns.
!macro CLOSE_RUNNING_PROGRAM un
Function ${un}CloseRunningProgram
  Push $0
  Push $1
  Push $2
  FindWindow $0 "" "${WINDOW_TITLE}"
  ${If} $0 <> 0
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(Running)" /SD IDOK IDOK close
    Abort
  close:
    StrCpy $1 0
    ${Do}
      ${If} $0 <> 0
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
      ${EndIf}
      Sleep 200
      IntOp $1 $1 + 1
      FindWindow $0 "" "${WINDOW_TITLE}"
      ClearErrors
      ${If} $0 = 0
      ${AndIf} ${FileExists} "$INSTDIR\${EXE}"
        ; The window goes before the process ends; the file is free once the process has.
        FileOpen $2 "$INSTDIR\${EXE}" a
        ${IfNot} ${Errors}
          FileClose $2
        ${EndIf}
      ${EndIf}
      ${If} $0 = 0
      ${AndIfNot} ${Errors}
        ${Break}
      ${EndIf}
      ${If} $1 >= 50
        MessageBox MB_OK|MB_ICONSTOP "$(StillRunning)" /SD IDOK
        Abort
      ${EndIf}
    ${Loop}
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

; An earlier installation, of this version or another, is removed by its own uninstaller, which
; knows its own files; the new one then writes everything afresh, under the same Apps entry.
Function RemoveEarlierInstallation
  Push $0
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    DetailPrint "$0\${UNINSTALLER} /S"
    ; _?= runs it in place and waits for it; it cannot remove itself then, so that is done here.
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}
  Pop $0
FunctionEnd

Section "!$(SectionProgram)" SectionProgram
  SectionIn RO
  Call CloseRunningProgram
  Call RemoveEarlierInstallation
  !include "${INSTALL_FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "$(SectionDesktop)" SectionDesktop
  CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
SectionEnd

; Only what the setup made goes: the files it wrote, by name, their folders once empty, the
; shortcuts and the Apps entry. Anything a user put into the folder stays, and so does the folder.
Section "Uninstall"
  Call un.CloseRunningProgram
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Started from Apps, the uninstaller runs as a copy of itself in a folder of its own in the
  ; temporary folder (~nsuN.tmp), which it cannot delete while it runs, and a user without
  ; administrator cannot have it deleted at restart. A hidden command interpreter waits for the
  ; copy to end, however long its last page stays open: it tries to delete the copy once a second
  ; (ping is the usual way to wait in cmd; "for /l" with a step of 0 repeats without end) and,
  ; once the file is gone, removes its folder and ends. Run in place, as a newer setup runs it,
  ; there is no copy.
  ${If} "$EXEDIR" != "$INSTDIR"
    SetOutPath "$TEMP" ; its working folder, which must not be the one to remove
    ExecShell "" "$SYSDIR\cmd.exe" '/c for /l %i in (0,0,1) do (del /f /q "$EXEPATH" 2>nul & if exist "$EXEPATH" (ping -n 2 127.0.0.1 >nul) else (rmdir "$EXEDIR" & exit))' SW_HIDE
  ${EndIf}
SectionEnd
