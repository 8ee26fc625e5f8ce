#pragma once
// The installer without a window: "--unattended" walks the wizard's road from the server
// search to the conclusion on the same services and set-up engine, "--check" compares the
// terminal's version with the server's, and "--list-servers" prints the servers found. Needs no display; never relaunches itself.

#include <QStringList>

// Arguments as QCoreApplication::arguments(); answers the process's exit code (TCodigoSaida).
int ExecutarDesassistido(const QStringList& Argumentos);
