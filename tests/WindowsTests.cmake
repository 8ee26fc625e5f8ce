# The test programs of the windows-mingw build, run under Wine inside the Wine stage
# (tests/wine/wine-stage): its prefix, its private network and its fixture server stand for
# the workstation, the shop's LAN and the shop's MySQL server.
#
# Sets INSTALADOR_LINUX_ONLY_TESTS, WINE_TEST_ENV and WINE_TEST_PROPERTIES, and defines
#   instalador_wine_test_program(TARGET)    runs TARGET under Wine, its DLLs beside it
#   instalador_wine_declared_skips(TARGET)  TARGET's discovered tests need the stage, and a
#                                           skip of one passes only when it names a limit of
#                                           Wine (support/Harness.h)

# GoogleTest built with this build's compiler: Debian's packages hold only Linux objects.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)  # gtest's own Win32 threads
add_subdirectory(${GOOGLETEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)

# What these test files need that a Windows build does not have. The Windows back-end's own
# calls are tested by tests/win32; everything here that runs on FakePlatform runs on Windows.
set(INSTALADOR_LINUX_ONLY_TESTS
  # The posix back-end and its workstation sandbox (a folder that plays the workstation):
  unit/test_posix_platform.cpp
  unit/test_sandbox_network.cpp
  unit/test_sandbox_services.cpp
  unit/test_ambiente_pastas.cpp
  unit/test_midas_sistema.cpp
  unit/test_platform_guard_posix.cpp
  unit/test_inicializacao_posix.cpp
  unit/test_desktop_tag_posix.cpp
  # Symbolic links, second names and pipes planted under a log's name (posix calls):
  unit/test_log_links_posix.cpp
  gui/test_etapa_local_sandbox.cpp
  db/test_ambiente_db.cpp            # AmbienteDbTestSupport.h: an installation into the sandbox
  db/test_ambiente_falhas_db.cpp
  db/test_ambiente_pacote_db.cpp
  db/test_ambiente_atualizacao_db.cpp  # and a child process killed at a rename (LD_PRELOAD)
  db/test_ambiente_fronteira_db.cpp  # and links planted in the sandbox's folders
  db/test_instalacoes_simultaneas_db.cpp
  db/test_etapas_wizard_db.cpp
  db/test_server_faults_db.cpp       # and mounts (a full or read-only drive)
  # The configuration files as the kernel sees them written (inotify) and with no room to
  # grow (a file size limit, setrlimit):
  unit/test_conf_files_posix.cpp
  # The posix shortcut writer read back with lnkinfo, and the Linux scripts of the Wine report:
  unit/test_shell_link.cpp
  unit/test_wine_report.cpp
  # libxcrypt as the independent maker of bcrypt hashes (none for Windows: its build checks
  # recorded ones):
  unit/test_password_helper_xcrypt.cpp
  # The socket options of a connection read back through Linux's getsockopt names, and the
  # posix back-end's socket facts (errno names, the neighbour settings of /proc):
  db/test_database_keepalive_db.cpp
  unit/test_posix_sockets.cpp
  # A search short of files: a child process (fork) with a low open-file limit (setrlimit)
  # that it may not raise (capabilities):
  db/test_connect_sweep_limits_db.cpp
  # Throwaway MariaDB servers and misbehaving peers started by the test on loopback addresses
  # (scripts/testdb, posix sockets, SIGSTOP) and network namespaces made by the test
  # (ServerTestSupport.h, MisbehavingHost.h, ServerGate.h):
  db/test_authentication_methods_db.cpp
  db/test_busca_cancelada_db.cpp
  db/test_database_deadline_db.cpp
  db/test_harness_db.cpp
  db/test_server_cancel_db.cpp
  db/test_server_deadlines_db.cpp
  db/test_server_examination_db.cpp
  db/test_server_netns_db.cpp
  db/test_server_probe_db.cpp
  db/test_server_service_db.cpp
  db/test_servidor_recusado_db.cpp
  # The fake MySQL host: posix sockets, and OpenSSL (not in the SDK) for the RSA exchange:
  support/FakeMysqlServer.cpp
  gui/test_etapa_servidores_avancado.cpp
  gui/test_espera_rede.cpp           # and a silent host (ServerTestSupport.h)
  # Pictures of the Linux build's windows for the documentation, only when asked for:
  gui/test_screenshots.cpp)
# The e2e tests run the Linux executable.
file(GLOB _e2e_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*.cpp)
list(TRANSFORM INSTALADOR_LINUX_ONLY_TESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
list(APPEND INSTALADOR_LINUX_ONLY_TESTS ${_e2e_sources})

include(${CMAKE_CURRENT_SOURCE_DIR}/wine/WineStage.cmake)
instalador_wine_stage(wine_stage)
# A skip under CTest fails unless it names one of Wine's declared limits (support/Harness.h).
set(WINE_TEST_ENV ${WINE_STAGE_ENV} "INSTALADOR_ONLY_WINE_LIMIT_SKIPS=1")
# The first Windows programs in a prefix start Wine's own processes (services.exe, and
# explorer.exe for the first that opens a window station), which live on with the program's
# output pipes: CTest would wait for them to the test's time-out. They are started here, on
# /dev/null, by a test program's listing (a QApplication) with a wineserver that stays until
# the stage goes down.
add_test(NAME wine_stage_ready COMMAND ${WINE_RUN} /bin/sh -c
  "wineserver -p </dev/null >/dev/null 2>&1; wine \"$0\" --gtest_list_tests </dev/null >/dev/null 2>&1"
  $<TARGET_FILE:unit_tests>)
set_tests_properties(wine_stage_ready PROPERTIES FIXTURES_SETUP wine_ready FIXTURES_REQUIRED wine_stage
  LABELS wine TIMEOUT 300 ENVIRONMENT "${WINE_STAGE_ENV}")
# The programs share the stage's one prefix and run side by side in it, as programs do on
# Windows: each keeps to its own temporary folders and scratch schemas. Their fixtures are set
# with the skip rule below (a list, which gtest_discover_tests's PROPERTIES would split).
set(WINE_TEST_FIXTURES wine_stage wine_ready)
set(WINE_TEST_PROPERTIES)

get_filename_component(_instalador_sdk "${Qt5_DIR}/../../.." ABSOLUTE)
set(INSTALADOR_WINE_TEST_DLL_DIRS
  "${_instalador_sdk}/bin" "${_instalador_sdk}/lib/mariadb"
  "/usr/lib/gcc/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/12-posix" "/usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/lib")
set(INSTALADOR_WINE_TEST_PLATFORM "${_instalador_sdk}/plugins/platforms/qoffscreen.dll")

# Wine runs TARGET through tests/wine/wine-run (its listing too: gtest_discover_tests uses
# the emulator); after each link the DLLs it loads, and the offscreen platform plugin that
# support/TestMain.cpp asks for, are copied beside it, before its tests are listed. Only the
# build folder gets them: the installed folder is cmake/WindowsDeploy*.cmake's alone.
function(instalador_wine_test_program target)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${WINE_RUN})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DPROGRAM=$<TARGET_FILE:${target}>"
      "-DPLATFORM_PLUGIN=${INSTALADOR_WINE_TEST_PLATFORM}"
      "-DSEARCH_DIRS=${INSTALADOR_WINE_TEST_DLL_DIRS}"
      -DOBJDUMP=${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-objdump
      -P ${PROJECT_SOURCE_DIR}/tests/windows/CopyTestDlls.cmake
    VERBATIM)
endfunction()

# gtest_discover_tests marks a test skipped when gtest says SKIPPED. Under Wine only a skip
# that names a limit of Wine is one; any other makes the program fail (support/TestMain.cpp).
# Read after the discovered list, as the environment is.
function(instalador_wine_declared_skips target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_skips.cmake)
  file(WRITE ${script}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
    "    SKIP_REGULAR_EXPRESSION [==[${INSTALADOR_WINE_LIMIT_SKIP}]==]\n"
    "    FAIL_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]\n"
    "    FIXTURES_REQUIRED [==[${WINE_TEST_FIXTURES}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
# The words support/Harness.h's SKIP_FOR_WINE_LIMIT writes before the limit's name.
set(INSTALADOR_WINE_LIMIT_SKIP "Wine cannot do this: (elevation prompt|another machine's service manager|a link's run-as flag|folder links|32-bit processes)")
unset(_instalador_sdk)
unset(_e2e_sources)
