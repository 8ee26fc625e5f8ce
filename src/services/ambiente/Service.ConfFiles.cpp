#include "Service.ConfFiles.h"

#include "BuildSettings.h"
#include "Platform.h"
#include "Platform.SaveFile.h"
#include "Service.Database.h"
#include "UConnectionInfoClass.h"
#include "UCrypt.h"
#include "UIniFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

using Types::Instalador::TTipoTerminal;

namespace {

const QString KSecaoConnection = QStringLiteral("connection");

QString SenhaPadrao()
{
    return QString::fromUtf8(build_settings::kDbPasswordPlain);
}

QString SimNao(bool Valor)
{
    return Valor ? QStringLiteral("S") : QStringLiteral("N");
}

void WriteConnection(TIniFile& Ini, const QString& Ident, const QString& Value)
{
    Ini.WriteString(KSecaoConnection, Ident, TConnectionInfo::EncodeValue(Value));
}

void WriteConnection(TIniFile& Ini, const QString& Ident, int Value)
{
    WriteConnection(Ini, Ident, QString::number(Value));
}

// Whatever stops the writing of one file raises as that file's error, so the caller can say
// which of the three is missing.
template <class TEscrita>
void Gravar(const QString& Caminho, TEscrita Escrever)
{
    try {
        Escrever();
    } catch (const std::exception& e) {
        throw EFCreateError(QFileInfo(Caminho).fileName(), ExceptionMessage(e));
    }
}

}  // namespace

TConfFiles::TConfFiles(const QString& NomeComputador, const QString& MacAddress)
    : FNomeComputador(NomeComputador), FMacAddress(MacAddress)
{
}

void TConfFiles::CreateConfFiles()
{
    Gravar(GetConnectionConfFileName(), [this] {
        SaveConnectionConf();
        FHashComputador = GetHashComputador();
    });
    Gravar(GetSistemaVoqIniFileName(), [this] { SaveSistemaVoqIni(); });
    Gravar(GetConfVendaFileName(), [this] { SaveConfVendas(); });
}

void TConfFiles::SaveConnectionConf()
{
    TMemIniFile ini(GetConnectionConfFileName());
    WriteConnection(ini, QStringLiteral("DatabaseIP"), FServidor.IP);
    WriteConnection(ini, QStringLiteral("MacAdress"), FMacAddress);
    WriteConnection(ini, QStringLiteral("CodFisica"), FServidor.Filial.ID);
    WriteConnection(ini, QStringLiteral("Databasename"), FServidor.Database);
    WriteConnection(ini, QStringLiteral("Usuario"),
                    FServidor.Usuario.isEmpty() ? QStringLiteral("root") : FServidor.Usuario);
    WriteConnection(ini, QStringLiteral("Senha"), FServidor.Senha.isEmpty() ? SenhaPadrao() : FServidor.Senha);
    WriteConnection(ini, QStringLiteral("Name"), FNomeComputador);
    WriteConnection(ini, QStringLiteral("Cnpj"), FServidor.Filial.CNPJ);
    ini.UpdateFile();
}

QString TConfFiles::GetHashComputador() const
{
    QFile file(GetConnectionConfFileName());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EFCreateError(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(platform::current().toWindowsPath(file.fileName()), file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        throw EFCreateError(QStringLiteral("Cannot read file \"%1\". %2")
                                .arg(platform::current().toWindowsPath(file.fileName()), file.errorString()));
    return QString::fromLatin1(hash.result().toHex());
}

void TConfFiles::SaveSistemaVoqIni()
{
    TMemIniFile ini(GetSistemaVoqIniFileName());
    const QString senha = FServidor.Senha.isEmpty() ? SenhaPadrao() : FServidor.Senha;
    ini.WriteString(QStringLiteral("ip"), QStringLiteral("local"), FServidor.IP);
    ini.WriteString(QStringLiteral("ip"), QStringLiteral("database"), FServidor.Database);
    ini.WriteString(QStringLiteral("ip"), QStringLiteral("hash"), FHashComputador);
    ini.WriteString(QStringLiteral("ip"), QStringLiteral("senha"),
                    Crypt(QStringLiteral("E"), senha, QString::fromUtf8(build_settings::kPasswordKey)));
    ini.WriteInteger(QStringLiteral("FilialMatriz"), QStringLiteral("CodFisica"), FServidor.Filial.ID);
    ini.WriteInteger(QStringLiteral("FilialMatriz"), QStringLiteral("CodLogica"), FServidor.Filial.ID);
    ini.WriteInteger(QStringLiteral("relatorios"), QStringLiteral("homologacao"), 0);
    ini.WriteInteger(QStringLiteral("Orator"), QStringLiteral("fontes"), 1);
    ini.WriteString(QStringLiteral("venda"), QStringLiteral("check9"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("venda"), QStringLiteral("check11"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("venda"), QStringLiteral("check12"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("venda"), QStringLiteral("check13"), QStringLiteral("0"));
    ini.UpdateFile();
}

void TConfFiles::SaveConfVendas()
{
    const QString chave = QString::fromUtf8(build_settings::kSalesFileKey);
    const QString texto = Crypt(QStringLiteral("E"), QStringLiteral("[venda]"), chave) + QStringLiteral("\r\n")
        + Crypt(QStringLiteral("E"), QStringLiteral("caixa=1"), chave) + QStringLiteral("\r\n");
    const QByteArray bytes = texto.toLatin1();

    QString erro;
    if (!platform::SaveWhole(GetConfVendaFileName(), bytes, &erro))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(platform::current().toWindowsPath(GetConfVendaFileName()), erro));
}

void TConfFiles::InserirTerminal()
{
    // The computer name and card address come from the workstation and the hash from a file:
    // they travel as parameters, never as statement text.
    const QString sql = QStringLiteral(
        "replace into identificacao_terminais (   mac_address , filial_fisica , pc_name , caixa , balcao , "
        "servidor , data_identificacao , hash_identificacao) values ( :mac_address, :filial_fisica, :pc_name, "
        ":caixa, :balcao, :servidor, now(), :hash_identificacao); ");
    const QVariantList params{
        FMacAddress,
        static_cast<int>(FServidor.Filial.ID),
        FNomeComputador,
        SimNao(Fatalhos.Contains(TTipoTerminal::ttCaixa)),
        SimNao(Fatalhos.Contains(TTipoTerminal::ttBalcao)),
        SimNao(Fatalhos.Contains(TTipoTerminal::ttRetaguarda)),
        FHashComputador,
    };
    const TConnectionPtr conn = TDatabase::GetConnection(
        TConnectionParam::Get(FServidor.IP, FServidor.Database, FServidor.Usuario, FServidor.Senha));
    TDatabase::ExecuteSql(*conn, sql, params);
}
