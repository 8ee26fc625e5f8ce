#include "UConfigSistemaVOQ.h"

#include "Platform.h"
#include "UIdentificacaoServidorClass.h"
#include "UIniFile.h"

QString TConfigSistemaVOQ::GetLocalArquivoConfig()
{
    return platform::current().programDirectory() + QStringLiteral("sistema_voq.ini");
}

QString TConfigSistemaVOQ::GetValue(const QString& Secao, const QString& Identificador, const QString& Default)
{
    return TIniFile(GetLocalArquivoConfig()).ReadString(Secao, Identificador, Default);
}

QVariant TConfigSistemaVOQ::GetCodFisica()
{
    const QString secao = QStringLiteral("FilialMatriz");
    if (GetValue(secao, QStringLiteral("usa_fislogica"), QStringLiteral("0")) == QLatin1String("1"))
        return GetValue(secao, QStringLiteral("CodLogica"), QStringLiteral("0"));
    return QString::number(TIdentificacaoServidor::getIdentificacaoServidor().FilialFisicaID());
}
