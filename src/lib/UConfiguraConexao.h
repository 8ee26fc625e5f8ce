#pragma once
// Configures a connection that somebody else owns (the data-access object) with the same
// host-and-port reading and the same settings as TDatabase::GetConnection, except the connect
// time-out, which stays the client library's default. Nothing here connects.

#include "Service.Database.h"

#include <QString>

class TConfiguraConexaoBase {
public:
    // "host:port" into host and port, exactly as TConnectionParam reads it; 3306 by default.
    static void ServidorIPePorta(const QString& Param, QString& ServidorIp, int& Porta);
};

class TConfiguraConexaoUniDAC : public TConfiguraConexaoBase {
public:
    static void Configurar(TConnection& DB, const QString& Servidor, const QString& NomeBanco,
                           const QString& NomeUsuario, const QString& SenhaUsuario);
};

class TConfiguraConexao {
public:
    static void UniDAC(TConnection& DB, const QString& Servidor, const QString& NomeBanco,
                       const QString& NomeUsuario, const QString& SenhaUsuario);
};
