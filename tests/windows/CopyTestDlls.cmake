# Build-time step of a windows-mingw test program (tests/WindowsTests.cmake): Wine finds a
# program's DLLs beside it, so every DLL the program and its platform plugin load, when found
# in SEARCH_DIRS, is copied into the program's folder, and the plugin into its platforms
# folder. The same reading of import tables as the installed folder's (WindowsDeployDlls.cmake).
#   cmake -DPROGRAM=<exe> -DPLATFORM_PLUGIN=<dll> -DSEARCH_DIRS=<dirs> -DOBJDUMP=<objdump> -P CopyTestDlls.cmake
get_filename_component(DEST "${PROGRAM}" DIRECTORY)
file(INSTALL "${PLATFORM_PLUGIN}" DESTINATION "${DEST}/platforms" MESSAGE_NEVER)
set(BINARIES "${PROGRAM}" "${PLATFORM_PLUGIN}")
set(CMAKE_INSTALL_MESSAGE NEVER)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsDeployDlls.cmake)
