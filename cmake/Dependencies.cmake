# The libraries the program links, under one name each whatever found them:
#   instalador::mariadb  MariaDB Connector/C       instalador::zip  libzip
#   instalador::crypt    bcrypt password hashes (libxcrypt here, Botan on Windows)
#   instalador::asio     Asio, standalone (header-only)
# Debian's packages are found through pkg-config. A Windows build takes them from vcpkg
# (vcpkg.json), whose ports install CMake package files instead.
# Qt 6 unless asked otherwise: Qt 5.15 is the Qt that still runs on Windows 7 and on 32-bit
# Windows. The sources name Qt's targets without their version (Qt::Core), which both have;
# what differs between the two in the sources is kept in src/types/QtCompat.h.
set(INSTALADOR_QT_MAJOR 6 CACHE STRING "Major version of Qt to build against (6, or 5 for Qt 5.15)")
set_property(CACHE INSTALADOR_QT_MAJOR PROPERTY STRINGS 6 5)
if(INSTALADOR_QT_MAJOR STREQUAL "6")
  find_package(Qt6 6.2 REQUIRED COMPONENTS Core Concurrent Network Widgets)
elseif(INSTALADOR_QT_MAJOR STREQUAL "5")
  find_package(Qt5 5.15 REQUIRED COMPONENTS Core Concurrent Network Widgets)
else()
  message(FATAL_ERROR "INSTALADOR_QT_MAJOR must be 6 or 5, not \"${INSTALADOR_QT_MAJOR}\"")
endif()

if(WIN32)
  find_package(unofficial-libmariadb CONFIG REQUIRED)
  find_package(libzip CONFIG REQUIRED)
  # The port puts the headers in include/mysql; the sources include <mysql.h> as Debian has it.
  find_path(INSTALADOR_MARIADB_INCLUDE_DIR mysql.h PATH_SUFFIXES mysql mariadb REQUIRED)
  add_library(instalador_mariadb INTERFACE)
  target_link_libraries(instalador_mariadb INTERFACE unofficial::libmariadb)
  target_include_directories(instalador_mariadb INTERFACE ${INSTALADOR_MARIADB_INCLUDE_DIR})
  add_library(instalador::mariadb ALIAS instalador_mariadb)
  add_library(instalador::zip ALIAS libzip::zip)
  # libxcrypt has no Windows port, so the password check takes Botan's bcrypt there
  # (src/lib/UPasswordHelper.Bcrypt.Botan.cpp). Botan 3.3 and later install a CMake package
  # with Botan::Botan or Botan::Botan-static; a port of an older Botan has no such package, so
  # look for the header and the library themselves before giving up.
  find_package(Botan CONFIG QUIET)
  add_library(instalador_crypt INTERFACE)
  if(TARGET Botan::Botan)
    target_link_libraries(instalador_crypt INTERFACE Botan::Botan)
  elseif(TARGET Botan::Botan-static)
    target_link_libraries(instalador_crypt INTERFACE Botan::Botan-static)
  else()
    find_path(INSTALADOR_BOTAN_INCLUDE_DIR botan/bcrypt.h PATH_SUFFIXES botan-3 botan-2)
    find_library(INSTALADOR_BOTAN_LIBRARY NAMES botan-3 botan-2 botan)
    if(NOT INSTALADOR_BOTAN_INCLUDE_DIR OR NOT INSTALADOR_BOTAN_LIBRARY)
      message(FATAL_ERROR "Botan not found: the password check needs its bcrypt (vcpkg.json lists \"botan\").")
    endif()
    target_include_directories(instalador_crypt INTERFACE ${INSTALADOR_BOTAN_INCLUDE_DIR})
    target_link_libraries(instalador_crypt INTERFACE ${INSTALADOR_BOTAN_LIBRARY})
  endif()
  add_library(instalador::crypt ALIAS instalador_crypt)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MARIADB REQUIRED IMPORTED_TARGET libmariadb)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  pkg_check_modules(LIBCRYPT REQUIRED IMPORTED_TARGET libcrypt)
  add_library(instalador::mariadb ALIAS PkgConfig::MARIADB)
  add_library(instalador::zip ALIAS PkgConfig::LIBZIP)
  add_library(instalador::crypt ALIAS PkgConfig::LIBCRYPT)
endif()

# Asio, standalone and header-only (no Boost): the connect stage of the network search
# (instalador::asio). Debian's libasio-dev for the Linux builds; vcpkg's port ("asio") for the
# native Windows builds. A mingw cross build takes the headers of the machine it runs on, but
# never through /usr/include itself, which holds that machine's C library for the Windows
# compiler to find: a folder of the build tree holds only asio.hpp and asio/.
add_library(instalador_asio INTERFACE)
target_compile_definitions(instalador_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
if(WIN32)
  find_package(asio CONFIG QUIET)
  if(TARGET asio::asio)
    target_link_libraries(instalador_asio INTERFACE asio::asio)
  else()
    set(INSTALADOR_ASIO_HEADERS /usr/include CACHE PATH "Folder with asio.hpp and asio/ (Debian's libasio-dev) for a cross build")
    if(NOT EXISTS "${INSTALADOR_ASIO_HEADERS}/asio.hpp")
      message(FATAL_ERROR "Asio not found in ${INSTALADOR_ASIO_HEADERS} (scripts/install-deps installs libasio-dev)")
    endif()
    set(asio_dir ${CMAKE_BINARY_DIR}/asio-include)
    file(MAKE_DIRECTORY ${asio_dir})
    file(CREATE_LINK ${INSTALADOR_ASIO_HEADERS}/asio.hpp ${asio_dir}/asio.hpp SYMBOLIC)
    file(CREATE_LINK ${INSTALADOR_ASIO_HEADERS}/asio ${asio_dir}/asio SYMBOLIC)
    target_include_directories(instalador_asio SYSTEM INTERFACE ${asio_dir})
    unset(asio_dir)
  endif()
  # Windows 7 has everything Asio uses here (I/O completion ports, ConnectEx); Asio's sockets
  # need Winsock 2 and its extensions (mswsock).
  target_compile_definitions(instalador_asio INTERFACE _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)
  target_link_libraries(instalador_asio INTERFACE ws2_32 mswsock)
else()
  find_path(INSTALADOR_ASIO_INCLUDE_DIR asio.hpp)
  if(NOT INSTALADOR_ASIO_INCLUDE_DIR)
    message(FATAL_ERROR "Asio not found (scripts/install-deps installs libasio-dev)")
  endif()
  find_package(Threads REQUIRED)
  target_include_directories(instalador_asio SYSTEM INTERFACE ${INSTALADOR_ASIO_INCLUDE_DIR})
  target_link_libraries(instalador_asio INTERFACE Threads::Threads)
endif()
add_library(instalador::asio ALIAS instalador_asio)
