# The Windows folder (cmake --install) and its ZIP (CPack, as
# scripts/package-windows makes it; the installer is made from the same
# folder). One flat folder that runs where it is unpacked:
#   tubral.exe, tubral-extract.exe        the programs
#   tubral.html, README.md                the help and the README
#   Qt6*.dll, platforms\, styles\,        Qt for MinGW (scripts/build-qt-windows)
#   translations\qtbase_de.qm, qt.conf    and Qt's German texts
#   libgcc_s_seh-1.dll, libstdc++-6.dll,  the MinGW runtime
#   libwinpthread-1.dll
#   licenses\                             the licences of all of these, in
#                                         German in Lizenz.txt, and where
#                                         Qt's source comes from
# tubral-extract.exe alone needs none of the DLLs; without the window
# (TUBRAL_BUILD_WINDOW=OFF) the folder holds it, the help and the README.
install(FILES README.md window/tubral.html DESTINATION . COMPONENT extract)
install(FILES packaging/copyright DESTINATION licenses RENAME TUBRAL.txt COMPONENT extract)

if(TUBRAL_BUILD_WINDOW)
  install(TARGETS tubral_installed RUNTIME DESTINATION . COMPONENT window)
  foreach(module Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION . COMPONENT window)
  endforeach()
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms COMPONENT window)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles COMPONENT window)
  # In plain German: what the user may do, and the parts from others with
  # their licences. The installer shows it.
  install(FILES packaging/windows/Lizenz.txt DESTINATION licenses COMPONENT window)
  # Qt looks for its plugins beside the program anyway; qt.conf names the
  # folder of its translations.
  install(FILES packaging/windows/qt.conf DESTINATION . COMPONENT window)
  # Qt's German texts (the file dialogs), from Debian's qt6-translations-l10n.
  find_file(TUBRAL_QTBASE_DE qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH
    NO_DEFAULT_PATH REQUIRED)
  install(FILES "${TUBRAL_QTBASE_DE}" DESTINATION translations COMPONENT window)

  # The runtime DLLs of the compiler, where it finds them itself.
  foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${runtime_dll}" OR NOT EXISTS "${runtime_dll}")
      message(FATAL_ERROR "The compiler does not find its runtime ${dll}")
    endif()
    install(FILES "${runtime_dll}" DESTINATION . COMPONENT window)
  endforeach()

  # The licences: Qt's (LGPL 3, which builds on the GPL 3, and Debian's
  # record of Qt's parts and their licences, the bundled zlib, libpng,
  # FreeType, HarfBuzz and PCRE2 among them), the compiler runtime's (the
  # GPL 3 with the GCC Runtime Library Exception) and winpthreads' (MIT),
  # as Debian records them.
  set(licenses
    "/usr/share/common-licenses/LGPL-3=Qt-LGPL-3.txt"
    "/usr/share/common-licenses/GPL-3=GPL-3.txt"
    "/usr/share/doc/libqt6core6/copyright=Qt-copyright.txt"
    "/usr/share/doc/gcc-mingw-w64-base/copyright=MinGW-GCC-runtime-copyright.txt"
    "/usr/share/doc/mingw-w64-common/copyright=MinGW-w64-winpthreads-copyright.txt")
  foreach(entry ${licenses})
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 from)
    list(GET entry 1 to)
    if(NOT EXISTS "${from}")
      message(FATAL_ERROR "${from} is missing: it is shipped as licenses/${to}")
    endif()
    install(FILES "${from}" DESTINATION licenses RENAME "${to}" COMPONENT window)
  endforeach()
  # Where Qt's source comes from: the versions and the configure line that
  # scripts/build-qt-windows recorded in the Qt it made.
  get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
  if(EXISTS "${qt_prefix}/tubral-cache-key")
    file(READ "${qt_prefix}/tubral-cache-key" TUBRAL_QT_BUILD)
  else()
    set(TUBRAL_QT_BUILD "Qt ${Qt6_VERSION} from ${qt_prefix}; not made by scripts/build-qt-windows")
  endif()
  configure_file(packaging/windows/Qt-source.txt.in "${PROJECT_BINARY_DIR}/packaging/Qt-source.txt" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/packaging/Qt-source.txt" DESTINATION licenses COMPONENT window)
endif()

set(CPACK_PACKAGE_NAME tubral)
set(CPACK_PACKAGE_VENDOR "TUBRAL developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "tubral-${PROJECT_VERSION}-windows-x64")
set(CPACK_STRIP_FILES ON)
include(CPack)
