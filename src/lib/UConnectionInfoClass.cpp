#include "UConnectionInfoClass.h"

#include "Platform.h"
#include "UDao.h"
#include "UIniFile.h"

#include <QCoreApplication>

#include <memory>

namespace {

std::unique_ptr<TConnectionInfo> GInstancia;

const QString KSecao = QStringLiteral("connection");

int HexDigit(QChar c)
{
    return static_cast<int>(QStringView(u"0123456789abcdef").indexOf(c.toLower()));
}

}  // namespace

TConnectionInfo::~TConnectionInfo()
{
    if (FConexao)
        FConexao->Disconnect();
}

TConnectionInfo& TConnectionInfo::Create()
{
    if (!GInstancia) {
        GInstancia.reset(new TConnectionInfo());
        GInstancia->LoadConfig();
        GInstancia->FTipoTerminal = {};
        // Let go of the kept connection while the application still exists, rather than in
        // the static destructors after it.
        static const bool registrado = [] {
            qAddPostRoutine(&TConnectionInfo::Free);
            return true;
        }();
        Q_UNUSED(registrado);
    }
    return *GInstancia;
}

void TConnectionInfo::Free()
{
    GInstancia.reset();
}

QString TConnectionInfo::GetArquivoConfig()
{
    return platform::current().programDirectory() + QStringLiteral("connection.conf");
}

QString TConnectionInfo::EncodeValue(const QString& Value)
{
    QString resultado;
    for (const QChar c : Value)
        resultado += QStringLiteral("%1").arg(static_cast<uint>(c.unicode()), 2, 16, QLatin1Char('0')).toUpper();
    return resultado;
}

QString TConnectionInfo::DecodeValue(const QString& Value)
{
    QString resultado;
    for (qsizetype i = 0; i + 1 < Value.size(); i += 2) {
        const int alto = HexDigit(Value.at(i));
        const int baixo = HexDigit(Value.at(i + 1));
        if (alto < 0 || baixo < 0)
            return {};
        resultado += QChar(static_cast<char16_t>(alto * 16 + baixo));
    }
    return resultado;
}

void TConnectionInfo::LoadConfig()
{
    const TIniFile ini(GetArquivoConfig());
    const auto ler = [&ini](const char* chave) {
        return DecodeValue(ini.ReadString(KSecao, QString::fromLatin1(chave), QString()));
    };
    FDatabaseIP = ler("DatabaseIP");
    FMacAdress = ler("MacAdress");
    bool ok = false;
    FCodFisica = ler("CodFisica").toInt(&ok);
    if (!ok)
        FCodFisica = 0;
    FDatabasename = ler("Databasename");
    FUsuario = ler("Usuario");
    FSenha = ler("Senha");
    FNomeComputador = ler("Name");
    FCnpj = ler("Cnpj");
    FTipoBanco = TConnectionTypes::StrToTipoBanco(ler("TipoBanco"));
    FHostnameLocal = ler("HostnameLocal");
}

QString TConnectionInfo::EnderecoIPv4Local()
{
    const platform::Platform& p = platform::current();
    const QStringList enderecos = p.resolveIPv4(p.hostName());
    return enderecos.isEmpty() ? QString() : enderecos.last();
}

QString TConnectionInfo::DatabaseIP() const
{
    if (FDatabaseIP.toLower() == QLatin1String("localhost"))
        return EnderecoIPv4Local();
    return FDatabaseIP;
}

TConnectionPtr TConnectionInfo::GetConnection(bool ConexaoPorHostname)
{
    const QString host = ConexaoPorHostname ? FHostnameLocal : DatabaseIP();
    return TDao::GetConnection(host, FDatabasename, FUsuario, FSenha);
}

TConnection& TConnectionInfo::Conexao()
{
    if (!FConexao)
        FConexao = GetConnection(false);
    return *FConexao;
}
