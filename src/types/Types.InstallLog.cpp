#include "Types.InstallLog.h"

IInstallLogPtr TInstallLog::Create()
{
    return std::make_shared<TInstallLog>();
}

int TInstallLog::GetFilialId() const
{
    return FFilialId;
}

int TInstallLog::GetLogId() const
{
    return FLogId;
}

int TInstallLog::GetUsuarioId() const
{
    return FUsuarioId;
}

QString TInstallLog::GetUsuarioNome() const
{
    return FUsuarioNome;
}

bool TInstallLog::GetUsuarioVesk() const
{
    return FUsuarioVesk;
}

QString TInstallLog::GetComputador() const
{
    return FComputador;
}

QDateTime TInstallLog::GetDataHora() const
{
    return FDataHora;
}

bool TInstallLog::GetBancoObsoleto() const
{
    return FBancoObsoleto;
}

QString TInstallLog::GetTipoInstalacao() const
{
    return FTipoInstalacao;
}

QString TInstallLog::GetFlags() const
{
    return FFlags;
}

void TInstallLog::SetFilialId(int Value)
{
    FFilialId = Value;
}

void TInstallLog::SetLogId(int Value)
{
    FLogId = Value;
}

void TInstallLog::SetUsuarioId(int Value)
{
    FUsuarioId = Value;
}

void TInstallLog::SetUsuarioNome(const QString& Value)
{
    FUsuarioNome = Value;
}

void TInstallLog::SetUsuarioVesk(bool Value)
{
    FUsuarioVesk = Value;
}

void TInstallLog::SetComputador(const QString& Value)
{
    FComputador = Value;
}

void TInstallLog::SetDataHora(const QDateTime& Value)
{
    FDataHora = Value;
}

void TInstallLog::SetBancoObsoleto(bool Value)
{
    FBancoObsoleto = Value;
}

void TInstallLog::SetTipoInstalacao(const QString& Value)
{
    FTipoInstalacao = Value;
}

void TInstallLog::SetFlags(const QString& Value)
{
    FFlags = Value;
}
