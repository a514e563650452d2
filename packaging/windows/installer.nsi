; The suite's Windows installer, made by scripts/windows/package.sh:
;   makensis -DVERSION=3.07 -DSTAGE=<folder> -DOUTFILE=<setup.exe> [-DICON=<ico>] installer.nsi
; STAGE holds the three program folders Nudgewell, Quran and adhkar, each complete on its own.
; /S installs and uninstalls silently. A newer version installs over an older one in place.

Unicode true
; The programs are 64-bit only; a 64-bit installer sees the 64-bit Program Files and registry
; without redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
; The three folders carry the same Qt libraries: with a dictionary larger than one folder the
; second and third copies cost almost nothing.
SetCompressorDictSize 64
ManifestDPIAware true
RequestExecutionLevel admin

!ifndef VERSION
  !error "missing -DVERSION=<version>"
!endif
!ifndef STAGE
  !error "missing -DSTAGE=<folder with Nudgewell, Quran and adhkar>"
!endif
!ifndef OUTFILE
  !error "missing -DOUTFILE=<setup.exe>"
!endif

!define SUITE "Arabic desktop suite"
!define SUITE_AR "برامج الأذكار والقرآن"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ArabicDesktopSuite"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define NUDGEWELL_NAME "Nudgewell - مذكّر الأذكار"
!define QURAN_NAME "البحث في القرآن الكريم"
!define ADHKAR_NAME "الأذكار"
; Executables have ASCII names: a shortcut keeps its target in the ANSI code page too.
!define ADHKAR_EXE "adhkar.exe"

Name "${SUITE_AR}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${SUITE}"
; An update goes where the installed version is, whichever folder was chosen then, so that it
; replaces the files and keeps one entry in Apps & features.
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
BrandingText "${SUITE} ${VERSION}"

!include MUI2.nsh
!include FileFunc.nsh

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; The GPL asks no acceptance for running the programs: the page only shows it.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "برامج حرة: لك أن تستعملها وتنسخها وتعدّلها وتوزّعها بشروط هذه الرخصة، ولا يلزمك قبولها لتستعملها."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "../../LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Arabic lays every page out right to left.
!insertmacro MUI_LANGUAGE "Arabic"

; The version resource needs four numbers; a version such as 3.07 gets .0.0.
!searchparse /noerrors "${VERSION}" "" VERSION_MAJOR "." VERSION_MINOR
!ifndef VERSION_MINOR
  !define VERSION_MINOR 0
!endif
VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.0"
VIAddVersionKey /LANG=${LANG_ARABIC} "ProductName" "${SUITE_AR}"
VIAddVersionKey /LANG=${LANG_ARABIC} "CompanyName" "${SUITE}"
VIAddVersionKey /LANG=${LANG_ARABIC} "FileDescription" "تثبيت ${SUITE_AR}"
VIAddVersionKey /LANG=${LANG_ARABIC} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ARABIC} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ARABIC} "LegalCopyright" "GPL-3.0-or-later"

Section
  SetShellVarContext all

  ; Each pattern names one folder's content: "File /r <name>" would also pick up a same-named
  ; folder deeper down.
  SetOutPath "$INSTDIR\Quran"
  File /r "${STAGE}/Quran/*"
  SetOutPath "$INSTDIR\adhkar"
  ; Up to 3.07 the program's file bore its Arabic name; left there, the old program would stay.
  Delete "$INSTDIR\adhkar\الأذكار.exe"
  File /r "${STAGE}/adhkar/*"
  ; The data a portable copy keeps beside Nudgewell.exe go to the folder defaults: at first start
  ; each user gets a copy of them, and of nothing else, in %APPDATA%\nudgewell. An older version
  ; kept them beside the program, where they would be left over.
  RMDir /r "$INSTDIR\Nudgewell\nudgewell"
  Delete "$INSTDIR\Nudgewell\nudgewell.nwd"
  SetOutPath "$INSTDIR\Nudgewell"
  File /r /x nudgewell /x nudgewell.nwd "${STAGE}/Nudgewell/*"
  ; With this marker Nudgewell never writes under Program Files.
  File installed
  SetOutPath "$INSTDIR\Nudgewell\defaults"
  File "${STAGE}/Nudgewell/nudgewell.nwd"
  SetOutPath "$INSTDIR\Nudgewell\defaults\nudgewell"
  File /r "${STAGE}/Nudgewell/nudgewell/*"
  SetOutPath "$INSTDIR\Nudgewell"

  ; A shortcut starts its program in the folder current when it is made: the program's own.
  CreateDirectory "$SMPROGRAMS\${SUITE_AR}"
  CreateShortCut "$SMPROGRAMS\${SUITE_AR}\${NUDGEWELL_NAME}.lnk" "$INSTDIR\Nudgewell\Nudgewell.exe"
  SetOutPath "$INSTDIR\Quran"
  CreateShortCut "$SMPROGRAMS\${SUITE_AR}\${QURAN_NAME}.lnk" "$INSTDIR\Quran\Quran.exe"
  SetOutPath "$INSTDIR\adhkar"
  CreateShortCut "$SMPROGRAMS\${SUITE_AR}\${ADHKAR_NAME}.lnk" "$INSTDIR\adhkar\${ADHKAR_EXE}"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${SUITE_AR}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "${SUITE}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Nudgewell\Nudgewell.exe,0"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${SUITE_AR}\${NUDGEWELL_NAME}.lnk"
  Delete "$SMPROGRAMS\${SUITE_AR}\${QURAN_NAME}.lnk"
  Delete "$SMPROGRAMS\${SUITE_AR}\${ADHKAR_NAME}.lnk"
  RMDir "$SMPROGRAMS\${SUITE_AR}"

  ; Only what the installer put there: each user's data is in their own profile.
  RMDir /r "$INSTDIR\Nudgewell"
  RMDir /r "$INSTDIR\Quran"
  RMDir /r "$INSTDIR\adhkar"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINST_KEY}"

  ; Nudgewell's start-at-log-on entry would point at the removed program. Only the uninstalling
  ; user's registry is at hand; an entry of a portable copy elsewhere still works and stays.
  ReadRegStr $0 HKCU "${RUN_KEY}" "Nudgewell"
  StrCmp $0 '"$INSTDIR\Nudgewell\Nudgewell.exe"' 0 +2
    DeleteRegValue HKCU "${RUN_KEY}" "Nudgewell"
SectionEnd

Function un.onUninstSuccess
  IfSilent done
  ; The path stands on a line of its own between left-to-right marks: in a right-to-left line
  ; its leading % would be drawn at the far end.
  MessageBox MB_OK|MB_ICONINFORMATION|MB_RIGHT|MB_RTLREADING \
    "أُزيلت البرامج.$\r$\n$\r$\nبقيت بيانات Nudgewell الخاصة بكل مستخدم (إعداداته وعباراته) في مجلده:$\r$\n${U+200E}%APPDATA%\nudgewell${U+200E}$\r$\nاحذف هذا المجلد إن لم تعد تحتاج إليه."
  done:
FunctionEnd
