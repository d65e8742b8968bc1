; The installer of TUBRAL for Windows, made by scripts/package-windows with
; Debian's makensis from the same folder as the ZIP:
;   makensis -DVERSION=1.0.0 -DFOLDER=<the folder> -DOUTFILE=<setup.exe> \
;     -DSIZE="45,3 MB" -DICON=<tubral.ico> -DSIDEBAR=<sidebar.bmp> tubral.nsi
; Beside FOLDER lie files.nsh and unfiles.nsh, the lists of its files to
; install and to remove, which the script writes. SIZE is the folder's
; size as the directory page names it, SIDEBAR the picture of the welcome
; and finish pages (164 x 314 pixels, TUBRAL's icon on white).
;
; A per-user installation (no administrator needed) into
; %LOCALAPPDATA%\Programs\TUBRAL: the Start menu entry "TUBRAL", TUBRAL in
; "Öffnen mit" for .dxf drawings (it starts tubral.exe with the drawing
; chosen), the entry in the list of installed programs, and the
; uninstaller, which removes all of it again. /S installs or uninstalls
; without asking.
; A 64-bit installer for the 64-bit program (and for a Wine without its
; 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef VERSION
  !error "VERSION must be defined"
!endif
!ifndef FOLDER
  !error "FOLDER must be defined"
!endif
!ifndef OUTFILE
  !error "OUTFILE must be defined"
!endif
!ifndef SIZE
  !error "SIZE must be defined"
!endif
!ifndef ICON
  !error "ICON must be defined"
!endif
!ifndef SIDEBAR
  !error "SIDEBAR must be defined"
!endif

!define PRODUCT "TUBRAL"
!define PROGID "TUBRAL.Zeichnung"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TUBRAL"
!define APP_KEY "Software\Classes\Applications\tubral.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\TUBRAL"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

; NSIS writes the space a folder needs with a decimal point whatever the
; language; the directory page names it in German itself.
SpaceTexts none

!include "MUI2.nsh"
!define MUI_ABORTWARNING
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDEBAR}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDEBAR}"
!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert TUBRAL ${VERSION} für Sie.$\r$\n$\r$\nTUBRAL liest DXF-Zeichnungen und schreibt die Koordinaten ausgewählter Zeichnungselemente in eine Textdatei mit festen Spalten.$\r$\n$\r$\nDie Installation gilt nur für Ihr Benutzerkonto und braucht keine Administratorrechte.$\r$\n$\r$\nKlicken Sie auf Weiter, um fortzufahren."
!insertmacro MUI_PAGE_WELCOME
; What the user may do, in plain German, and the parts from others. Nothing
; is asked: the page only informs.
!define MUI_PAGE_HEADER_TEXT "Lizenz"
!define MUI_PAGE_HEADER_SUBTEXT "Was Sie mit TUBRAL dürfen, und die Teile von anderen."
!define MUI_LICENSEPAGE_TEXT_TOP "Bitte lesen Sie, was für TUBRAL und seine Teile gilt."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Klicken Sie auf Weiter, um fortzufahren."
!define MUI_LICENSEPAGE_BUTTON "&Weiter >"
!insertmacro MUI_PAGE_LICENSE "${FOLDER}/licenses/Lizenz.txt"
!define MUI_DIRECTORYPAGE_TEXT_TOP "TUBRAL wird in den folgenden Ordner installiert und braucht dort ${SIZE}. Um in einen anderen Ordner zu installieren, klicken Sie auf Durchsuchen."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tubral.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "TUBRAL developers"

Section "TUBRAL"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !include "${FOLDER}/../files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The entry's working folder is the last SetOutPath: the user's
  ; documents, where the first file dialog then opens.
  SetOutPath "$DOCUMENTS"
  CreateShortcut "$SMPROGRAMS\TUBRAL.lnk" "$INSTDIR\tubral.exe"

  ; "Öffnen mit": the program under its own name, and the drawing type
  ; that names it.
  WriteRegStr HKCU "${APP_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKCU "${APP_KEY}\SupportedTypes" ".dxf" ""
  WriteRegStr HKCU "${APP_KEY}\shell\open\command" "" '"$INSTDIR\tubral.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "DXF-Zeichnung"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tubral.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\tubral.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.dxf\OpenWithProgids" "${PROGID}" ""

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "TUBRAL developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tubral.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; The shell reads the new entries at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; Only the files the installer put there: a folder the user chose may
  ; hold files of its own.
  !include "${FOLDER}/../unfiles.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The folders and keys above ours go too when nothing else is in them
  ; (a fresh user profile has none of them).
  RMDir "$LOCALAPPDATA\Programs"

  Delete "$SMPROGRAMS\TUBRAL.lnk"

  DeleteRegKey HKCU "${APP_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Classes\Applications"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegValue HKCU "Software\Classes\.dxf\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.dxf\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.dxf"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
