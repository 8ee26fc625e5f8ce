# The installer-free layout of a Windows build: `cmake --install` puts in one folder the
# program, Qt's DLLs and plugins (through windeployqt, run by Qt's own deploy script) and the
# DLLs of the other libraries it links (MariaDB Connector/C, libzip and theirs), so the folder
# runs as it is on a machine with none of them. docs/WINDOWS-BUILD.md shows the layout.
install(TARGETS instalador RUNTIME DESTINATION .)
# Every DLL of the imported targets the program links, vcpkg's libmariadb and libzip included.
install(FILES $<TARGET_RUNTIME_DLLS:instalador> DESTINATION .)

qt_generate_deploy_app_script(
  TARGET instalador
  OUTPUT_SCRIPT INSTALADOR_DEPLOY_SCRIPT
  NO_TRANSLATIONS
  NO_COMPILER_RUNTIME)
install(SCRIPT ${INSTALADOR_DEPLOY_SCRIPT})
