// The Windows executable installs a terminal unattended under Wine, on the prefix's C: drive,
// from a scratch copy of the shop schema; the Linux build then installs the same terminal
// into a workstation sandbox that describes the same workstation, from the same server state,
// and both must have written the same things. "--check" is asked before and after.
#include "InstalacaoE2eSupport.h"
#include "WineE2eSupport.h"

#include "BuildSettings.h"
#include "UCrypt.h"
#include "UIniFile.h"

#include <QCryptographicHash>

namespace {

using namespace wine;

const QString KPasta = QStringLiteral("SistemaVOQ/SistemaVOQ_ret/");

QStringList ArgsInstalacao(const QString& schema)
{
    return e2e::ArgsServidor(schema) + QStringList{QStringLiteral("--user"), QStringLiteral("1"), QStringLiteral("--password"),
                                                   QStringLiteral("Gerente#2024")};
}

QStringList ArgsVerificacao(const QString& schema)
{
    return {QStringLiteral("--check"), QStringLiteral("--server"), TestDatabase::Servidor(), QStringLiteral("--database"), schema};
}

QString Md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Every row a query returns, as one line each: the prefix, then the columns joined by '|'.
void AcrescentarLinhas(TConnection& conn, const QString& prefixo, const QString& sql, QStringList& linhas)
{
    for (auto r = TDatabase::Get(conn, sql); !r->Eof(); r->Next()) {
        QStringList campos;
        for (int i = 0; i < r->FieldCount(); ++i)
            campos << r->Field(i).toString();
        linhas << prefixo + QLatin1Char(' ') + campos.join(QLatin1Char('|'));
    }
}

// The terminal row and the log row the installation left, as text.
QStringList LinhasDoServidor(const QString& schema)
{
    QStringList linhas;
    auto conn = TestDatabase::Connect(schema);
    AcrescentarLinhas(*conn, QStringLiteral("terminal"),
                      QStringLiteral("SELECT mac_address, filial_fisica, pc_name, caixa, balcao, servidor, "
                                     "hash_identificacao FROM identificacao_terminais"),
                      linhas);
    AcrescentarLinhas(*conn, QStringLiteral("log"),
                      QStringLiteral("SELECT filial_id, usuario_id, usuario_nome, usuario_vesk, computador, "
                                     "tipo_instalacao, flags_instalacao FROM instalador_terminal_log"),
                      linhas);
    return linhas;
}

// A Windows date or time picture (LOCALE_SSHORTDATE, LOCALE_STIMEFORMAT) as a QDateTime format:
// the day, month, year, hour, minute and second letters mean the same; "tt" is the AM/PM mark.
QString FormatoQt(QString picture)
{
    return picture.replace(QStringLiteral("tt"), QStringLiteral("AP"));
}

// The three configuration files read as values: connection.conf whole (its values are plain
// hexadecimal text), sistema_voq.ini with its ciphered password deciphered, conf_vendas.ini's
// ciphered lines deciphered. The cipher draws its first byte at random, so only deciphered
// values can be compared.
QStringList Configuracao(const QString& pasta)
{
    QStringList valores{QStringLiteral("connection.conf:") + Arquivo(pasta + QStringLiteral("connection.conf"))};
    const TIniFile ini(pasta + QStringLiteral("sistema_voq.ini"));
    for (const auto& [secao, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ip", "local"}, {"ip", "database"}, {"ip", "hash"}, {"FilialMatriz", "CodFisica"}, {"FilialMatriz", "CodLogica"},
             {"relatorios", "homologacao"}, {"Orator", "fontes"}, {"venda", "check9"}, {"venda", "check11"},
             {"venda", "check12"}, {"venda", "check13"}})
        valores << QStringLiteral("%1/%2=%3").arg(QLatin1String(secao), QLatin1String(nome),
                                                  ini.ReadString(QLatin1String(secao), QLatin1String(nome), QStringLiteral("<none>")));
    valores << QStringLiteral("ip/senha=") + Decrypt(ini.ReadString(QStringLiteral("ip"), QStringLiteral("senha"), {}),
                                                     QString::fromUtf8(build_settings::kPasswordKey));
    for (const QString& linha : Arquivo(pasta + QStringLiteral("conf_vendas.ini")).split(QStringLiteral("\r\n")))
        valores << QStringLiteral("conf_vendas:") + Decrypt(linha, QString::fromUtf8(build_settings::kSalesFileKey));
    return valores;
}

class UnattendedWine : public TesteWine {
protected:
    void SetUp() override
    {
        TesteWine::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    }
    std::unique_ptr<ScratchSchema> FLoja;
};

TEST_F(UnattendedWine, InstallsTheTerminalTheLinuxBuildInstalls)
{
    const QString schema = FLoja->Name();
    const QStringList busca{QStringLiteral("Aguarde, buscando o servidor informado... (%1)").arg(TestDatabase::Servidor()),
                            // the fixture's three and this test's copy
                            QStringLiteral("4 bancos de dados encontrados"),
                            QStringLiteral("Servidor selecionado: %1\t%2\tloja\t2\tLoja Centro\t00345678000190")
                                .arg(TestDatabase::Servidor(), schema)};
    // --check: its exit code and every line it prints after the server's search.
    const auto verificar = [&](int codigo, const QString& terminal, const QString& conclusao) {
        const TResultado r = FPrograma.Executar(ArgsVerificacao(schema));
        EXPECT_EQ(r.Codigo, codigo) << Relato(r);
        const QStringList esperadas = busca + QStringList{terminal, QStringLiteral("Versão do servidor: 250"), conclusao};
        EXPECT_EQ(Linhas(r.Saida), esperadas) << Relato(r);
        return r;
    };
    const TResultado antes =
        verificar(6, QStringLiteral("Versão do terminal: nenhuma (C:\\SistemaVOQ\\SistemaVOQ_ret\\version.upd não existe)"),
                  QStringLiteral("O terminal não está instalado: instalação pendente."));
    ASSERT_EQ(antes.Codigo, 6);

    // WINEDEBUG's process channel shows each process the installer starts, with its command line.
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    const TResultado r = FPrograma.Executar(ArgsInstalacao(schema), {{QStringLiteral("WINEDEBUG"), QStringLiteral("-all,err+module,+process")}});
    const QDateTime fim = QDateTime::currentDateTime().addSecs(1);
    // The fixture's grFingerX.dll and midas.dll are no PE files: regsvr32 cannot load them and
    // ends with 3, which the installer waits for and reports.
    ASSERT_EQ(r.Codigo, 1) << Relato(r) << FPrograma.ErrosDoPrograma().toStdString();
    EXPECT_EQ(FPrograma.ErrosDoPrograma(), QString()) << Relato(r);
    const QStringList linhas = Linhas(r.Saida);
    for (const QString& esperada :
         {QStringLiteral("Usuário responsável pela instalação: 1 - Maria Gerente"), QStringLiteral("Local da instalação: C:\\SistemaVOQ\\"),
          QStringLiteral("Registrando DLLs..."), QStringLiteral("Criando atalhos..."),
          QStringLiteral("Terminal do tipo: Caixa, Balcão, Retaguarda")})
        EXPECT_TRUE(linhas.contains(esperada)) << esperada.toStdString() << "\n" << Relato(r);

    // The program files, each as the server's package row describes it.
    EXPECT_EQ(Arvore(DriveC(QStringLiteral("SistemaVOQ"))), e2e::ArquivosDoTerminal());
    // The rows come as they are read: the connection lives as long as they do.
    const TConnectionPtr atualizador = TestDatabase::Connect(QStringLiteral("atualizador"));
    auto pacote = TDatabase::Get(*atualizador,
                                 QStringLiteral("SELECT c.nome_arquivo, c.md5_executavel FROM pacote_det d JOIN executavel_cab c "
                                                "ON c.executavel_id = d.executavel_id WHERE d.pacote_id = 2 AND c.nome_arquivo <> 'app.zip'"));
    int conferidos = 0;
    for (; !pacote->Eof(); pacote->Next(), ++conferidos) {
        const QString nome = pacote->Field(0).toString();
        EXPECT_EQ(Md5(Bytes(DriveC(KPasta + nome))), pacote->Field(1).toString().toLower()) << nome.toStdString();
    }
    EXPECT_EQ(conferidos, 6);

    // The fonts copied to the Fonts folder and added to the font table: AddFontResource took
    // them, or the installer would have said "Erro ao instalar a fonte".
    for (const QString& fonte : {QStringLiteral("ORATOR10.TTF"), QStringLiteral("ORATOR15.TTF")})
        EXPECT_EQ(Bytes(DriveC(QStringLiteral("windows/Fonts/") + fonte)), Bytes(DriveC(KPasta + fonte))) << fonte.toStdString();
    EXPECT_FALSE(r.Saida.contains(QStringLiteral("fonte"))) << Relato(r);

    // The fixture's midas.dll is no PE file: the 64-bit system folder, and its regsvr32.
    EXPECT_EQ(Bytes(DriveC(QStringLiteral("windows/system32/midas.dll"))), Bytes(DriveC(KPasta + QStringLiteral("midas.dll"))));
    EXPECT_FALSE(QFile::exists(DriveC(QStringLiteral("windows/syswow64/midas.dll"))));
    const QStringList iniciados = FPrograma.DiagnosticosDoWine().filter(QStringLiteral("CreateProcessInternalW"));
    for (const QString& comando :
         {QStringLiteral("\\\"C:\\\\windows\\\\system32\\\\regsvr32.exe\\\" /s \\\"C:\\\\SistemaVOQ.Instalador\\\\SistemaVOQ_ret\\\\Verificados\\\\grFingerX.dll\\\""),
          QStringLiteral("\\\"C:\\\\windows\\\\system32\\\\regsvr32.exe\\\" /s \\\"C:\\\\windows\\\\system32\\\\midas.dll\\\"")})
        EXPECT_EQ(iniciados.filter(comando, Qt::CaseInsensitive).size(), 1) << comando.toStdString() << "\n" << iniciados.join(QLatin1Char('\n')).toStdString();
    // Its outcome, as regsvr32 gives it by hand, is what the installer reports for each DLL.
    EXPECT_EQ(Regsvr32(QStringLiteral("C:\\windows\\system32\\regsvr32.exe"), QStringLiteral("C:\\windows\\system32\\midas.dll")), 3);
    EXPECT_EQ(FalhasDasDllsDoFixture(r.Saida), KFalhasDasDllsDoFixture) << Relato(r);
    for (const QString& dll : {QStringLiteral("C:\\SistemaVOQ.Instalador\\SistemaVOQ_ret\\Verificados\\grFingerX.dll"),
                               QStringLiteral("C:\\windows\\system32\\midas.dll")})
        EXPECT_TRUE(r.Saida.contains(QStringLiteral("O regsvr32 terminou com o código 3 ao registrar ") + dll, Qt::CaseInsensitive))
            << dll.toStdString() << "\n" << Relato(r);
    EXPECT_FALSE(r.Saida.contains(QStringLiteral("registrad"), Qt::CaseInsensitive)) << Relato(r);

    // The shortcuts as Windows reads them.
    const QString pasta = QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ_ret\\");
    const QMap<QString, QString> programas{{QStringLiteral("Balcão.lnk"), QStringLiteral("VendasBalcao.exe")},
                                           {QStringLiteral("Caixa.lnk"), QStringLiteral("Vendas.exe")},
                                           {QStringLiteral("VendasNFe.lnk"), QStringLiteral("VendasNFe.exe")},
                                           {QStringLiteral("SistemaVOQ.lnk"), QStringLiteral("SistemaVoq.exe")}};
    EXPECT_EQ(QDir(Desktop()).entryList(QDir::Files, QDir::Name), e2e::KAtalhos);
    for (auto it = programas.cbegin(); it != programas.cend(); ++it) {
        const QString report = LnkInfo(Desktop() + QLatin1Char('/') + it.key());
        ASSERT_FALSE(report.isEmpty()) << "lnkinfo (liblnk-utils) could not read " << it.key().toStdString();
        EXPECT_EQ(LnkField(report, QStringLiteral("Local path")).compare(pasta + it.value(), Qt::CaseInsensitive), 0)
            << it.key().toStdString() << "\n" << report.toStdString();
        EXPECT_EQ(LnkField(report, QStringLiteral("Working directory")), pasta) << it.key().toStdString();
    }

    // version.upd's date in the workstation's regional short-date and long-time format: the
    // user's locale in the prefix's registry, where Windows keeps it too.
    const QString data = TIniFile(DriveC(KPasta + QStringLiteral("version.upd")))
                             .ReadString(QStringLiteral("Pacote"), QStringLiteral("Data Atualizacao"), {});
    const QString curta = ValorDoRegistro(QStringLiteral("HKCU\\Control Panel\\International"), QStringLiteral("sShortDate"));
    const QString hora = ValorDoRegistro(QStringLiteral("HKCU\\Control Panel\\International"), QStringLiteral("sTimeFormat"));
    ASSERT_FALSE(curta.isEmpty() || hora.isEmpty()) << "no regional format in the prefix's registry";
    const QDateTime gravada = QLocale::c().toDateTime(data, FormatoQt(curta + QLatin1Char(' ') + hora));
    EXPECT_TRUE(gravada.isValid() && gravada >= inicio && gravada <= fim)
        << data.toStdString() << " is not the installation's time in " << curta.toStdString() << " " << hora.toStdString();

    const QStringList servidorWindows = LinhasDoServidor(schema);
    ASSERT_EQ(servidorWindows.size(), 2) << servidorWindows.join(QLatin1Char('\n')).toStdString();
    const TResultado depois = verificar(0, QStringLiteral("Versão do terminal: 250 (C:\\SistemaVOQ\\SistemaVOQ_ret\\version.upd)"),
                                        QStringLiteral("O terminal está atualizado."));
    ASSERT_EQ(depois.Codigo, 0);

    // The Linux build on the same workstation, as the Windows program saw it, and the same
    // server state under the same schema name.
    const TConnectionPtr loja = TestDatabase::Connect(schema);
    const QString nome = TDatabase::GetValue(*loja, QStringLiteral("SELECT pc_name FROM identificacao_terminais")).toString();
    const QString mac = TDatabase::GetValue(*loja, QStringLiteral("SELECT mac_address FROM identificacao_terminais")).toString();
    const QString endereco = TDatabase::GetValue(*loja, QStringLiteral("SELECT computador FROM instalador_terminal_log")).toString();
    // Its regsvr32 answers what Windows' answered.
    const EstacaoLinux referencia(nome, mac, endereco, QStringLiteral("255.255.255.0"), "[programs]\ngrFingerX.dll=3\nmidas.dll=3\n");
    RestaurarCopia(schema, QStringLiteral("loja_centro"));
    const TResultado antesLinux = referencia.Executar(ArgsVerificacao(schema));
    EXPECT_EQ(Linhas(antes.Saida), antesLinux.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) << Relato(antesLinux);
    const TResultado rl = referencia.Executar(ArgsInstalacao(schema));
    ASSERT_EQ(rl.Codigo, 1) << Relato(rl);
    // Wine spells its system folder in lower case; the sandbox as Windows does.
    QStringList linhasWindows = linhas;
    linhasWindows.replaceInStrings(QStringLiteral("C:\\windows\\system32\\"), QStringLiteral("C:\\Windows\\System32\\"));
    EXPECT_EQ(linhasWindows.filter(QRegularExpression(QStringLiteral("^(?!Baixando)"))),
              rl.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QRegularExpression(QStringLiteral("^(?!Baixando)"))));
    const QString pastaLinux = referencia.Caminho(QStringLiteral("drives/C/") + KPasta);
    EXPECT_EQ(Configuracao(DriveC(KPasta)), Configuracao(pastaLinux));
    for (const QString& arquivo : e2e::KPrograma) {
        const bool escrito = arquivo.endsWith(QStringLiteral(".ini")) || arquivo.endsWith(QStringLiteral(".conf")) ||
                             arquivo == QStringLiteral("version.upd");
        if (!escrito) {
            EXPECT_EQ(Bytes(DriveC(KPasta + arquivo)), Bytes(pastaLinux + arquivo)) << arquivo.toStdString();
        }
    }
    EXPECT_EQ(TIniFile(DriveC(KPasta + QStringLiteral("version.upd"))).ReadString(QStringLiteral("Pacote"), QStringLiteral("Versao"), {}),
              QStringLiteral("250"));
    EXPECT_EQ(servidorWindows, LinhasDoServidor(schema));
    const TResultado depoisLinux = referencia.Executar(ArgsVerificacao(schema));
    EXPECT_EQ(Linhas(depois.Saida), depoisLinux.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) << Relato(depoisLinux);
}

}  // namespace
