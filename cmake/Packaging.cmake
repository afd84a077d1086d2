# What `cmake --install` puts in place besides the module and erp-host (which
# their folders install): the stand-in database's SQL and demo data with the
# script that loads them, in the same layout as in the repository, and the
# Debian package that CPack makes of it all (scripts/package).
set(PROJECT_DATA_DIR "${CMAKE_INSTALL_DATADIR}/demonstrativo-resultado-vendas")
install(DIRECTORY database/schema database/demo
  DESTINATION "${PROJECT_DATA_DIR}/database" FILES_MATCHING PATTERN "*.sql")
install(PROGRAMS scripts/load-demo-db DESTINATION "${PROJECT_DATA_DIR}/scripts")

set(CPACK_PACKAGE_NAME "demonstrativo-resultado-vendas")
set(CPACK_PACKAGE_VENDOR "Demonstrativo de Resultado de Vendas")
set(CPACK_PACKAGE_CONTACT "Demonstrativo de Resultado de Vendas <erp@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Sales result statement module of a Brazilian ERP, with its demo host erp-host")
set(CPACK_PACKAGE_DESCRIPTION
  "The shared library an ERP host loads to show the sales result statement, the demo host erp-host (also the command-line statement, erp-host --statement) and the SQL of the ERP stand-in database with its demo data.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
# The libraries the programs link come from dpkg-shlibdeps; what they load
# or read by name is declared here: the Qt platform plugins (a window needs
# xcb; the offscreen one is in libqt6gui6) and the reports' font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
# load-demo-db runs psql.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql-client")
include(CPack)
