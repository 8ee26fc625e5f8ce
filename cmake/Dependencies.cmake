# The libraries the program links, under one name each whatever found them:
#   instalador::mariadb  MariaDB Connector/C       instalador::zip  libzip
#   instalador::crypt    bcrypt password hashes (libxcrypt)
# Debian's packages are found through pkg-config. A Windows build takes them from vcpkg
# (vcpkg.json), whose ports install CMake package files instead.
find_package(Qt6 6.2 REQUIRED COMPONENTS Core Concurrent Network Widgets)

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
  # libxcrypt has no Windows port; the Windows password check needs its own bcrypt
  # (docs/WINDOWS-BUILD.md). Until then the link fails on the missing crypt_rn, never silently.
  add_library(instalador_crypt INTERFACE)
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
