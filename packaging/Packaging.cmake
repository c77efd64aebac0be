# Install layout and the Debian package: `cpack -G DEB` in the build folder writes tarvio_<version>_<arch>.deb.
set(CMAKE_INSTALL_DOCDIR share/doc/tarvio)
include(GNUInstallDirs)

install(TARGETS tarvio tarvio-util RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${TARVIO_SHARED_DIR}/schemas/PL_009_V4" DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvio/schemas)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/tarvio.service" DESTINATION lib/systemd/system)
install(FILES "${CMAKE_SOURCE_DIR}/docs/operations.md" "${CMAKE_SOURCE_DIR}/docs/architecture.md"
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarvio <suporte@tarvio.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Unattended NF-e and boleto issuer for Brazilian firms")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The embedded engine opens local databases; a server installation uses the client alone.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, firebird3.0-server-core, libqt6gui6, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${CMAKE_SOURCE_DIR}/packaging/debian/postinst"
  "${CMAKE_SOURCE_DIR}/packaging/debian/prerm"
  "${CMAKE_SOURCE_DIR}/packaging/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
