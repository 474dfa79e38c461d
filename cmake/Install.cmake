# What `cmake --install` puts where (any prefix), and the Debian package made of it by
# `cpack -G DEB` (`make package`). The build tree's program vantiro5 with its staged home folder
# stays as it was; the installed program is the same code linked as `vantiro`, whose run path
# finds the print library in its private library folder.
if(NOT VANTIRO_GUI)
  return()
endif()

set(vantiro_libdir ${CMAKE_INSTALL_LIBDIR}/vantiro)
set(vantiro_datadir ${CMAKE_INSTALL_DATADIR}/vantiro)
file(RELATIVE_PATH bindir_to_libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/vantiro)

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
install(FILES ${PROJECT_SOURCE_DIR}/res/icon/vantiro.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantiro developers <vantiro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "primer and probe design, DNA and protein sequence analysis")
set(CPACK_PACKAGE_DESCRIPTION "Vantiro designs PCR primers, sequencing primers and hybridization probes\nand analyses DNA and protein sequences.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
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
