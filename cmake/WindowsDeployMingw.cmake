# The folder of the mingw-w64 build (preset windows-mingw): the program, the Qt plugins it
# needs, and every DLL these load that is not Windows' own, found by reading their import
# tables (objdump) in the SDK's folders and mingw's runtime folders. The mingw runtime
# (libstdc++, libgcc, winpthread) is linked dynamically, as the SDK's Qt DLLs are: one copy
# of the C++ runtime in the process, shared by the program and Qt.
#
# qt.conf makes the program's own folder Qt's prefix and plugin folder, so Qt never looks in
# the SDK's build prefix, which its DLLs carry as their default.

get_filename_component(_instalador_sdk "${Qt5_DIR}/../../.." ABSOLUTE)
set(_instalador_mingw_bin
  "/usr/lib/gcc/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/12-posix"
  "/usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/lib")

# The platform plugin of a desktop, and the style that draws Windows' own controls.
set(INSTALADOR_DEPLOY_PLUGINS platforms/qwindows.dll styles/qwindowsvistastyle.dll)
foreach(plugin IN LISTS INSTALADOR_DEPLOY_PLUGINS)
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES "${_instalador_sdk}/plugins/${plugin}" DESTINATION ${folder})
endforeach()

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)

set(_instalador_binaries "\${CMAKE_INSTALL_PREFIX}/instalador.exe")
foreach(plugin IN LISTS INSTALADOR_DEPLOY_PLUGINS)
  list(APPEND _instalador_binaries "\${CMAKE_INSTALL_PREFIX}/${plugin}")
endforeach()
install(CODE "
  set(DEST \"\${CMAKE_INSTALL_PREFIX}\")
  set(BINARIES \"${_instalador_binaries}\")
  set(SEARCH_DIRS \"${_instalador_sdk}/bin;${_instalador_sdk}/lib/mariadb;${_instalador_mingw_bin}\")
  set(OBJDUMP ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-objdump)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeployDlls.cmake)
")
unset(_instalador_binaries)
unset(_instalador_sdk)
unset(_instalador_mingw_bin)
