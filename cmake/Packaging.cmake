# The installed documents (manual pages, AppStream metadata, copyright and
# changelog) and the Debian packages CPack builds from the installation:
#   tubral      the window and tubral-extract, with everything around them;
#   tubral-cli  tubral-extract alone, without Qt's GUI libraries.
# Both hold /usr/bin/tubral-extract and its locale module, so each replaces
# the other.
#
# Install components, and the package each belongs to:
#   extract, cli_docs                  tubral-cli
#   window, window_extract, docs       tubral
# cli_docs and window_extract exist only for the packages; a plain
# `cmake --install` leaves them out.
include(GNUInstallDirs)

# The date of the version in project(); the changelog and the AppStream
# release carry it. Change both together.
set(TUBRAL_RELEASE_DATE 2026-12-16)
set(TUBRAL_MAINTAINER "TUBRAL developers <tubral@example.org>")

execute_process(
  COMMAND date -u -R -d "${TUBRAL_RELEASE_DATE} 00:00:00"
  OUTPUT_VARIABLE TUBRAL_RELEASE_DATE_RFC2822
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

set(tubral_doc_dir "${PROJECT_BINARY_DIR}/packaging")
# Configured under its own name: the gzip step below makes "changelog" and
# then deletes it, which must not take the configured source with it.
configure_file(packaging/changelog.in "${tubral_doc_dir}/changelog.configured" @ONLY)
configure_file(packaging/tubral.metainfo.xml.in
  "${tubral_doc_dir}/org.example.tubral.metainfo.xml" @ONLY)

# Debian wants manual pages and changelogs compressed, without a time stamp,
# so that the same sources give the same package.
set(tubral_gzipped)
function(tubral_gzip source output)
  string(REGEX REPLACE "\\.gz$" "" plain "${output}")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${plain}"
    COMMAND gzip -9nf "${plain}"
    DEPENDS "${source}"
    VERBATIM)
  set(tubral_gzipped ${tubral_gzipped} "${output}" PARENT_SCOPE)
endfunction()

tubral_gzip("${PROJECT_SOURCE_DIR}/man/tubral-extract.1" "${tubral_doc_dir}/tubral-extract.1.gz")
tubral_gzip("${PROJECT_SOURCE_DIR}/man/tubral.1" "${tubral_doc_dir}/tubral.1.gz")
tubral_gzip("${tubral_doc_dir}/changelog.configured" "${tubral_doc_dir}/changelog.gz")
add_custom_target(tubral_documents ALL DEPENDS ${tubral_gzipped})

set(man1_dir "${CMAKE_INSTALL_MANDIR}/man1")

# tubral-cli: the command line (installed by cli/) and its page.
install(FILES "${tubral_doc_dir}/tubral-extract.1.gz" DESTINATION ${man1_dir} COMPONENT extract)
install(FILES packaging/copyright "${tubral_doc_dir}/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tubral-cli COMPONENT cli_docs EXCLUDE_FROM_ALL)

# tubral: the same command line once more, the window's page, metadata and
# documents; the window's own files are installed by window/.
install(TARGETS tubral-extract RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT window_extract EXCLUDE_FROM_ALL)
if(TARGET tubral_system_locale)
  install(TARGETS tubral_system_locale LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tubral
    COMPONENT window_extract EXCLUDE_FROM_ALL)
endif()
install(FILES "${tubral_doc_dir}/tubral-extract.1.gz" DESTINATION ${man1_dir}
  COMPONENT window_extract EXCLUDE_FROM_ALL)
install(FILES packaging/copyright "${tubral_doc_dir}/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tubral COMPONENT docs)
install(FILES packaging/tubral.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME tubral COMPONENT docs EXCLUDE_FROM_ALL)
if(TUBRAL_BUILD_WINDOW)
  install(FILES "${tubral_doc_dir}/tubral.1.gz" DESTINATION ${man1_dir} COMPONENT window)
  install(FILES "${tubral_doc_dir}/org.example.tubral.metainfo.xml"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)
endif()

# The packages.
set(CPACK_PACKAGE_NAME tubral)
set(CPACK_PACKAGE_VENDOR "TUBRAL developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TUBRAL_MAINTAINER}")
set(CPACK_GENERATOR DEB)
# The window finds its help only under the prefix it was built for.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENT_EXTRACT_GROUP cli)
set(CPACK_COMPONENT_CLI_DOCS_GROUP cli)
set(CPACK_COMPONENT_WINDOW_GROUP main)
set(CPACK_COMPONENT_WINDOW_EXTRACT_GROUP main)
set(CPACK_COMPONENT_DOCS_GROUP main)
if(TUBRAL_BUILD_WINDOW)
  set(CPACK_COMPONENTS_ALL extract cli_docs window window_extract docs)
else()
  set(CPACK_COMPONENTS_ALL extract cli_docs)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TUBRAL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE tubral)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME tubral)
set(CPACK_DEBIAN_MAIN_DESCRIPTION
"coordinates of DXF drawing elements into a fixed-width text file
TUBRAL reads a DXF drawing, ASCII or binary, line by line and writes the
centres of circles, arcs and ellipses, points, the insertion points of texts
and block references, the ends of lines and the vertices of polylines, each
with its layer and height, into a text file of fixed-width columns
(Windows-1252, CR LF).

This package holds the German single-window program tubral, its help, and
the command tubral-extract, which runs the same conversion from a shell,
also for whole folders of drawings.")
# German texts in Qt's own file dialogs.
set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_MAIN_PACKAGE_PROVIDES "tubral-cli (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_MAIN_PACKAGE_CONFLICTS tubral-cli)
set(CPACK_DEBIAN_MAIN_PACKAGE_REPLACES tubral-cli)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME tubral-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION
"coordinates of DXF drawing elements into a text file, command line only
TUBRAL reads a DXF drawing, ASCII or binary, line by line and writes the
centres of circles, arcs and ellipses, points, the insertion points of texts
and block references, the ends of lines and the vertices of polylines, each
with its layer and height, into a text file of fixed-width columns
(Windows-1252, CR LF).

This package holds only the command tubral-extract, for servers and
scripts; it needs no graphical libraries. The package tubral holds the
same command together with the window.")
set(CPACK_DEBIAN_CLI_PACKAGE_CONFLICTS tubral)
set(CPACK_DEBIAN_CLI_PACKAGE_REPLACES tubral)

include(CPack)
