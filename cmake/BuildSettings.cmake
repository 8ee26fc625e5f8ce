# Values fixed when the program is built. They are secrets of the product or addresses of
# the vendor's sites: never log or show them. Override any of them with -D at configure time.
set(INSTALADOR_DB_PASSWORD_PLAIN "VoqPdv#26" CACHE STRING
    "Default database password (9 characters), used when the enciphered one cannot be read")
set(INSTALADOR_DB_PASSWORD_CIPHER "5AFB11F30F090E7AD67C" CACHE STRING
    "Default database password enciphered with the password key (20 hexadecimal digits)")
set(INSTALADOR_PASSWORD_KEY "Kzq" CACHE STRING "Cipher key of database passwords (3 letters)")
set(INSTALADOR_SALES_FILE_KEY "QWVNDS" CACHE STRING
    "Cipher key of the sales configuration file (6 upper-case letters)")
set(INSTALADOR_DAILY_KEY "SupDiaVoq" CACHE STRING "Cipher key of daily support codes (9 letters)")
set(INSTALADOR_DAILY_LAYOUT "C2 D10 C5 D7 C9 D9 F D4 C12 D3" CACHE STRING
    "Daily code layout: ten pieces; Cn = n-th CNPJ digit, Dn = n-th character of yyyy-mm-dd, F = filler")
set(INSTALADOR_DAILY_FILLER "7" CACHE STRING "Filler digit at the seventh position of a daily code")
set(INSTALADOR_PRODUCT_SITE "http://ajuda.exemplo-voq.com.br" CACHE STRING
    "Vendor's product site (help articles)")
set(INSTALADOR_COMPANY_SITE "https://www.exemplo-voq.com.br" CACHE STRING
    "Vendor's company site (customer area and support)")
set(INSTALADOR_WIKI_SITE "https://wiki.exemplo-voq.com.br" CACHE STRING "Vendor's help wiki")

# Not a secret: how long a connection to a database server may wait for the server's next
# bytes, or for room to send its own, before it counts as lost. A part of the update package
# (1 MiB) arrives in many small pieces and every piece starts the wait again, so even a slow,
# busy shop network never comes near it; and it is longer than the server's own waits for row
# locks (innodb_lock_wait_timeout, 50 s), so a statement that waits inside the server gets the
# server's answer first.
set(INSTALADOR_DB_IO_TIMEOUT "60" CACHE STRING
    "Seconds a database connection waits for the server's next bytes before it counts as lost")
if(NOT INSTALADOR_DB_IO_TIMEOUT MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "INSTALADOR_DB_IO_TIMEOUT must be a whole number of seconds above 0")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
