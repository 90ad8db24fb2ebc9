; The Windows installer of the client: the program, its service program and its updater, a Start-menu
; folder with the program and the uninstaller, and an entry under "Programs and Features".
; makensis -INPUTCHARSET UTF8 -DPROGRAM=path\to\tarnwick.exe -DSERVICE=path\to\tarnsvc.exe
;          -DUPDATER=path\to\tarnupd.exe -DOUTFILE=setup.exe tarnwick.nsi
; The program is 64-bit, and so is its installer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!ifndef PROGRAM | SERVICE | UPDATER | OUTFILE
  !error "PROGRAM (the built tarnwick.exe), SERVICE (the built tarnsvc.exe), UPDATER (the built tarnupd.exe) and OUTFILE must be defined"
!endif

; The version comes from the program's own version information, so the two never differ.
!getdllversion "${PROGRAM}" PROGRAM_VERSION_
!define VERSION "${PROGRAM_VERSION_1}.${PROGRAM_VERSION_2}.${PROGRAM_VERSION_3}"
!define PRODUCT "Tarnwick动态域名解析客户端"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick"
; The program's main window, found to ask it to close as a user would.
!define MAIN_WINDOW_CLASS "Tarnwick.TForm"

!include "MUI2.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tarnwick"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${PROGRAM_VERSION_1}.${PROGRAM_VERSION_2}.${PROGRAM_VERSION_3}.${PROGRAM_VERSION_4}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "CompanyName" "Tarnwick"
VIAddVersionKey /LANG=2052 "LegalCopyright" "© Tarnwick"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarnwick.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  ; The registry entries belong in the 64-bit view, beside the 64-bit program.
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; A running window would keep its program file open, and could write the settings file
; again after the uninstaller deleted it: it is asked to close, as its close button would,
; and given ten seconds to do so.
!macro CLOSE_RUNNING_PROGRAM un
Function ${un}CloseRunningProgram
  retry:
  StrCpy $1 0
  ask:
  FindWindow $0 "${MAIN_WINDOW_CLASS}" "${PRODUCT}"
  StrCmp $0 0 closed
  IntCmp $1 0 0 waiting waiting
  DetailPrint "关闭正在运行的 ${PRODUCT}"
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  waiting:
  IntOp $1 $1 + 1
  IntCmp $1 100 refused 0 refused
  Sleep 100
  Goto ask
  refused:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} 没有关闭，请关闭它后重试。" /SD IDCANCEL IDRETRY retry
  Abort
  closed:
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

Section "Tarnwick"
  SetShellVarContext all
  Call CloseRunningProgram
  ; A service that runs holds tarnsvc.exe open; it is stopped while its program is
  ; replaced and started again afterwards. "net stop" ends only when it has stopped.
  nsExec::ExecToLog '"$SYSDIR\net.exe" stop tarnwick'
  Pop $2
  SetOutPath "$INSTDIR"
  File "/oname=tarnwick.exe" "${PROGRAM}"
  File "/oname=tarnsvc.exe" "${SERVICE}"
  ; The updater that started this installer is still running and its file cannot be
  ; replaced; a running program's file can be renamed, though, and the old copy goes
  ; with the next install or the uninstall.
  Delete "$INSTDIR\tarnupd.old"
  IfFileExists "$INSTDIR\tarnupd.exe" 0 +2
  Rename "$INSTDIR\tarnupd.exe" "$INSTDIR\tarnupd.old"
  File "/oname=tarnupd.exe" "${UPDATER}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; A registered service is pointed at the program just installed (it may have been
  ; registered from another copy), and started again if it ran.
  nsExec::ExecToLog '"$SYSDIR\sc.exe" query tarnwick'
  Pop $3
  StrCmp $3 0 0 service_left_alone
  nsExec::ExecToLog '"$INSTDIR\tarnsvc.exe" /install /silent'
  Pop $3
  StrCmp $2 0 0 service_left_alone
  nsExec::ExecToLog '"$SYSDIR\net.exe" start tarnwick'
  Pop $2
  service_left_alone:

  CreateDirectory "$SMPROGRAMS\Tarnwick"
  ; Started in its own folder (the shortcut's working folder is the output path), where
  ; the window's "cmd /c tarnsvc.exe" finds the service program.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Tarnwick\${PRODUCT}.lnk" "$INSTDIR\tarnwick.exe"
  CreateShortCut "$SMPROGRAMS\Tarnwick\卸载 Tarnwick.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tarnwick"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnwick.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Call un.CloseRunningProgram
  ; Before its program file goes: a service left registered would point at nothing.
  IfFileExists "$INSTDIR\tarnsvc.exe" 0 service_removed
  nsExec::ExecToLog '"$INSTDIR\tarnsvc.exe" /uninstall /silent'
  Pop $0
  StrCmp $0 0 service_removed
  MessageBox MB_OK|MB_ICONSTOP "无法卸载服务 tarnwick（$0）。" /SD IDOK
  SetErrorLevel 2
  Abort
  service_removed:
  Delete "$SMPROGRAMS\Tarnwick\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\Tarnwick\卸载 Tarnwick.lnk"
  RMDir "$SMPROGRAMS\Tarnwick"
  Delete "$INSTDIR\tarnwick.exe"
  Delete "$INSTDIR\tarnsvc.exe"
  Delete "$INSTDIR\tarnupd.exe"
  Delete "$INSTDIR\tarnupd.old"
  Delete "$INSTDIR\uninstall.exe"
  ; It holds the password in clear text.
  Delete "$SYSDIR\tarnwick.ini"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
