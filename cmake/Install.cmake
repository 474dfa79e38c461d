# What `cmake --install` puts where (any prefix), and the Debian package made of it by
# `cpack -G DEB` (`make package`). The build tree's program vantiro5 with its staged home folder
# stays as it was; the installed program is the same code linked as `vantiro`, whose run path
# finds the print library in its private library folder.
if(NOT VANTIRO_GUI)
  return()
endif()

# The print library is the program's own: in the architecture's folder, where the loader's
# cache does not look, so that installing it calls for no ldconfig.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(vantiro_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE}/vantiro)
else()
  set(vantiro_libdir ${CMAKE_INSTALL_LIBDIR}/vantiro)
endif()
set(vantiro_datadir ${CMAKE_INSTALL_DATADIR}/vantiro)
file(RELATIVE_PATH bindir_to_libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${vantiro_libdir})

add_executable(vantiro src/shell/main.cpp)
target_link_libraries(vantiro PRIVATE vantiro_shell vantiro_common vantiro_heap)
set_target_properties(vantiro PROPERTIES INSTALL_RPATH "$ORIGIN/${bindir_to_libdir}")
set_target_properties(pagewell PROPERTIES INSTALL_RPATH "")
install(TARGETS vantiro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pagewell LIBRARY DESTINATION ${vantiro_libdir} NAMELINK_SKIP)
install(TARGETS vantiro-aligner RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vantiro)

# The default tables, made afresh from res/data/ (the staged home folder holds the developer's
# own settings).
set(shipped_tables ${CMAKE_BINARY_DIR}/shipped/data)
file(GLOB table_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/data/*.txt)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/shipped/tables.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${shipped_tables}
  COMMAND vantiro-mkdata ${PROJECT_SOURCE_DIR}/res/data ${shipped_tables}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/shipped/tables.stamp
  DEPENDS vantiro-mkdata ${table_sources}
  COMMENT "Making the shipped default tables in ${shipped_tables}" VERBATIM)
add_custom_target(shipped-tables ALL DEPENDS ${CMAKE_BINARY_DIR}/shipped/tables.stamp)
install(DIRECTORY ${shipped_tables}/ DESTINATION ${vantiro_datadir}/data)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/help/ DESTINATION ${vantiro_datadir}/help)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/waves/ DESTINATION ${vantiro_datadir}/Waves FILES_MATCHING PATTERN "*.WAV")

set(desktop ${PROJECT_SOURCE_DIR}/res/desktop)
install(FILES ${desktop}/org.vantiro.Vantiro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/org.vantiro.Vantiro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/vantiro-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vantiro.xml)
install(FILES ${desktop}/vantiro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The file types' icons, each named by its type as the icon theme looks them up.
install(DIRECTORY ${desktop}/mimetypes/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
  FILES_MATCHING PATTERN "*.svg")
install(FILES ${PROJECT_SOURCE_DIR}/res/icon/vantiro.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${PROJECT_SOURCE_DIR}/res/completion/vantiro DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The manual pages, written by help2man from the installed program's own --help (a subcommand's
# through a script that names it), so that they say what the program says; compressed as
# Debian wants them, dated by the release so that a build gives the same bytes.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(vantiro_release_time 1797336000)
set(manual_pages ${CMAKE_BINARY_DIR}/man)
set(page_names
  "vantiro=design PCR primers and probes and analyse DNA and protein sequences"
  "search=search templates for PCR primer pairs, sequencing primers or probes"
  "analyze=analyse primers, and two primers as a pair"
  "sites=list the sites of restriction enzymes or motifs in sequences"
  "batch=search a folder of sequences for primer pairs and probes"
  "pcr=list the products of a primer pair in background sequences"
  "primer3=answer the Boulder-IO records of primer design pipelines"
  "tile=design overlapping amplicons in pools that tile a genome")
set(compressed_pages)
foreach(page_name IN LISTS page_names)
  string(REGEX REPLACE "=.*" "" command ${page_name})
  string(REGEX REPLACE "^[^=]*=" "" what ${page_name})
  if(command STREQUAL vantiro)
    set(page vantiro)
    set(asked $<TARGET_FILE:vantiro>)
    set(include ${PROJECT_SOURCE_DIR}/res/man/vantiro.h2m)
  else()
    set(page vantiro-${command})
    set(asked ${manual_pages}/${page})
    set(include ${PROJECT_SOURCE_DIR}/res/man/subcommand.h2m)
    file(GENERATE OUTPUT ${asked} CONTENT "#!/bin/sh\nexec \"$<TARGET_FILE:vantiro>\" ${command} \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  add_custom_command(OUTPUT ${manual_pages}/${page}.1.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${vantiro_release_time} QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION} --name=${what}
            --include=${include} --output=${manual_pages}/${page}.1 ${asked}
    COMMAND ${GZIP} -9nf ${manual_pages}/${page}.1
    DEPENDS vantiro ${include}
    COMMENT "Writing the manual page ${page}(1)" VERBATIM)
  list(APPEND compressed_pages ${manual_pages}/${page}.1.gz)
endforeach()
add_custom_target(manual-pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian files of the package: the copyright, the changelog compressed as Debian wants it,
# and what lintian is told of the aligner's deliberate static link.
set(debian_changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND sh -c "${GZIP} -9n < \"$1\" > \"$2\"" changelog ${PROJECT_SOURCE_DIR}/res/debian/changelog ${debian_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/res/debian/changelog
  COMMENT "Compressing the Debian changelog" VERBATIM)
add_custom_target(debian-changelog ALL DEPENDS ${debian_changelog})
install(FILES ${debian_changelog} ${PROJECT_SOURCE_DIR}/res/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantiro)
# The documents that the help texts send the user to.
install(FILES ${PROJECT_SOURCE_DIR}/docs/primer3-compatibility.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantiro)
install(FILES ${PROJECT_SOURCE_DIR}/res/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME vantiro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantiro developers <developers@vantiro.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "primer and probe design, DNA and protein sequence analysis")
set(CPACK_PACKAGE_DESCRIPTION "Vantiro designs PCR primers, sequencing primers and hybridization probes\nand analyses DNA and protein sequences.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The package's programs without their debug information (a fifteenth of the size).
set(CPACK_STRIP_FILES ON)
# The libraries' packages come from dpkg-shlibdeps; the window system's plugins and the aligner
# are started, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, clustalw")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, shared-mime-info, fonts-dejavu-core")
include(CPack)

if(VANTIRO_TESTS)
  add_test(NAME DesktopFileValid COMMAND desktop-file-validate ${desktop}/org.vantiro.Vantiro.desktop)
  add_test(NAME MetainfoValid COMMAND appstreamcli validate --no-net ${desktop}/org.vantiro.Vantiro.metainfo.xml)
endif()
