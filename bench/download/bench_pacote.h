#pragma once
// The update schemas that bench/download/run and bench/fleet/run install from, made on a
// throwaway server whose root password comes from INSTALADOR_BENCH_PASSWORD.

#include <QString>

// SCHEMA anew, with one released package of FILES files of MIB_PER_FILE MiB each, stored in
// parts of MIB_PER_PART MiB.
int PrepararPacote(const QString& Servidor, const QString& Schema, int Arquivos, int MibArquivo, int MibParte);

// How much of the package a new version changes.
enum class TMudanca {
    UmaParte,  // one part of one file
    Tudo,      // every part of every file
};

// Releases a new package in SCHEMA, one above the newest in pacote_id and versao, that lists
// the same files as the newest; before that, the files' parts get new content in place and
// their md5_executavel follows it.
int MudarPacote(const QString& Servidor, const QString& Schema, TMudanca Mudanca);

QString SenhaBench();
