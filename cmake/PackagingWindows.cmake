# The Windows folder (cmake --install) and its ZIP (CPack, as
# scripts/package-windows makes it): tubral-extract.exe, the README and the
# help file side by side.
install(FILES README.md window/tubral.html DESTINATION . COMPONENT extract)
set(CPACK_PACKAGE_NAME tubral)
set(CPACK_PACKAGE_VENDOR "TUBRAL developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "tubral-${PROJECT_VERSION}-windows-x64")
set(CPACK_STRIP_FILES ON)
include(CPack)
