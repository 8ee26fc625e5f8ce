# Shell helpers for the benchmark scripts that run against a throwaway MariaDB; source it after
# setting host, port and INSTALADOR_TESTDB_ROOT_PASSWORD.
# shellcheck shell=bash disable=SC2154

sql() { mariadb --no-defaults -h"$host" -P"$port" -uroot -p"$INSTALADOR_TESTDB_ROOT_PASSWORD" -N "$@"; }

# The server's Bytes_sent: everything it sent to every client since it started.
bytes_sent() { sql -e "SHOW GLOBAL STATUS LIKE 'Bytes_sent'" | awk '{print $2}'; }

# What one reading of bytes_sent adds by itself, so that a case's count holds its own traffic
# only: two readings with nothing between them.
bytes_sent_overhead() {
  local first second
  first=$(bytes_sent)
  second=$(bytes_sent)
  echo $((second - first))
}

# before overhead -> bytes sent since the reading "before", less that reading's own
sent_since() { echo $(($(bytes_sent) - $1 - $2)); }

mib() { echo "$1 / 1048576" | bc -l; }

# schema dir -> how many of the files bench_download made, as the newest released package of
# schema lists them, are missing from dir or differ from their md5_executavel
wrong_files() {
  sql "$1" -e "SELECT c.nome_arquivo, c.md5_executavel FROM executavel_cab c JOIN pacote_det d
      ON d.executavel_id = c.executavel_id WHERE c.nome_arquivo LIKE 'Programa___.dll' AND d.pacote_id =
      (SELECT MAX(pacote_id) FROM pacote WHERE apagado = 'N' AND liberado = 'S')" |
    awk -v dir="$2" '{print tolower($2) "  " dir "/" $1}' | { md5sum -c --quiet - 2>/dev/null || true; } |
    grep -c ': FAILED' || true
}

# dir -> one line per program file bench_download made: name, inode, modification time; two
# listings differ in the files written between them
program_files() { [ -d "$1" ] || return 0; find "$1" -maxdepth 1 -name 'Programa*.dll' -printf '%f %i %T@\n' | sort; }

# listing-before listing-after -> how many files were written in between (or are new)
files_written() { comm -13 "$1" "$2" | wc -l; }
