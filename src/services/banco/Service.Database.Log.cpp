// TDatabase: the installation log table of the server.
#include "Service.Database.h"

#include "Types.InstallLog.h"

namespace {

QString SimNao(bool value)
{
    return value ? QStringLiteral("S") : QStringLiteral("N");
}

}  // namespace

void TDatabase::SaveLog(TConnection& Conn, IInstallLog& InstallLog)
{
    if (!GetExists(Conn, QStringLiteral("SHOW TABLES LIKE \"instalador_terminal_log\"")))
        CreateTableLog(Conn);

    ExecuteSql(Conn,
               QStringLiteral("INSERT INTO instalador_terminal_log (filial_id, usuario_id, usuario_nome, "
                              "usuario_vesk, computador, data_hora, banco_obsoleto, tipo_instalacao, "
                              "flags_instalacao) VALUES (:filial_id, :usuario_id, :usuario_nome, "
                              ":usuario_vesk, :computador, :data_hora, :banco_obsoleto, :tipo_instalacao, "
                              ":flags_instalacao)"),
               {InstallLog.GetFilialId(), InstallLog.GetUsuarioId(), InstallLog.GetUsuarioNome(),
                SimNao(InstallLog.GetUsuarioVesk()), InstallLog.GetComputador(), InstallLog.GetDataHora(),
                SimNao(InstallLog.GetBancoObsoleto()), InstallLog.GetTipoInstalacao(), InstallLog.GetFlags()});

    InstallLog.SetLogId(GetValue(Conn, QStringLiteral("select LAST_INSERT_ID()")).toInt());
}

void TDatabase::CreateTableLog(TConnection& Conn)
{
    ExecuteSql(Conn, QStringLiteral(
        " CREATE TABLE IF NOT EXISTS instalador_terminal_log ("
        " filial_id INT(11) NOT NULL DEFAULT 0,"
        " log_id BIGINT(20) NOT NULL AUTO_INCREMENT,"
        " usuario_id INT(11) NULL DEFAULT 0,"
        " usuario_nome VARCHAR(60) NULL DEFAULT NULL,"
        " usuario_vesk CHAR(1) NULL DEFAULT \"N\","
        " computador VARCHAR(50) NULL DEFAULT NULL,"
        " data_hora DATETIME NULL DEFAULT NULL,"
        " banco_obsoleto CHAR(1) NULL DEFAULT \"N\","
        " tipo_instalacao CHAR(1) NULL DEFAULT \"L\","
        " flags_instalacao VARCHAR(10) NULL DEFAULT \"BCR\","
        " PRIMARY KEY (filial_id, log_id),"
        " INDEX idx_log_id (log_id, filial_id)"
        ")"));
}
