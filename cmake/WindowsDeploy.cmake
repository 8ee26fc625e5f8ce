# The installer-free layout of a Windows build: `cmake --install` puts in one folder the
# program, Qt's DLLs and plugins and the DLLs of the other libraries it links (MariaDB
# Connector/C, libzip and theirs), so the folder runs as it is on a machine with none of them.
# docs/WINDOWS-BUILD.md shows the layout.
install(TARGETS instalador RUNTIME DESTINATION .)

if(MINGW)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeployMingw.cmake)
  return()
endif()

# Every DLL of the imported targets the program links, vcpkg's libmariadb and libzip included.
install(FILES $<TARGET_RUNTIME_DLLS:instalador> DESTINATION .)

if(INSTALADOR_QT_MAJOR EQUAL 5)
  # Qt 5 has no deploy script. vcpkg's own deployment on install (X_VCPKG_APPLOCAL_DEPS_INSTALL,
  # set by the windows-x86-qt5 preset) copies every DLL the program loads beside it and, through
  # qt5-base's qtdeploy.ps1, Qt's plugins into their folders.
  if(NOT X_VCPKG_APPLOCAL_DEPS_INSTALL)
    message(WARNING "A Qt 5 Windows build lays out its folder through vcpkg: configure it with "
                    "the windows-x86-qt5 preset (X_VCPKG_APPLOCAL_DEPS_INSTALL=ON)")
  endif()
else()
  qt_generate_deploy_app_script(
    TARGET instalador
    OUTPUT_SCRIPT INSTALADOR_DEPLOY_SCRIPT
    NO_TRANSLATIONS
    NO_COMPILER_RUNTIME)
  install(SCRIPT ${INSTALADOR_DEPLOY_SCRIPT})
endif()
