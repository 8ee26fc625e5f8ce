#include "UConfiguraConexao.h"

void TConfiguraConexaoBase::ServidorIPePorta(const QString& Param, QString& ServidorIp, int& Porta)
{
    TConnectionParam::SplitServidorEPorta(Param, ServidorIp, Porta);
}

void TConfiguraConexaoUniDAC::Configurar(TConnection& DB, const QString& Servidor, const QString& NomeBanco,
                                         const QString& NomeUsuario, const QString& SenhaUsuario)
{
    ServidorIPePorta(Servidor, DB.Server, DB.Port);
    DB.Database = NomeBanco;
    DB.Username = NomeUsuario;
    DB.Password = SenhaUsuario;
    DB.ConnectTimeout = 0;
}

void TConfiguraConexao::UniDAC(TConnection& DB, const QString& Servidor, const QString& NomeBanco,
                               const QString& NomeUsuario, const QString& SenhaUsuario)
{
    TConfiguraConexaoUniDAC::Configurar(DB, Servidor, NomeBanco, NomeUsuario, SenhaUsuario);
}
