// The environment step from start to end with the fixture's released package: files,
// configuration, DLLs, fonts, shortcuts and the server's rows, for each kind of server; and
// the failures that let the rest go on.
#include "AmbienteDbTestSupport.h"
#include "BuildSettings.h"
#include "Service.Ambiente.Erros.h"
#include "Service.Ambiente.Registro.h"
#include "UCrypt.h"
#include "UIniFile.h"
#include "posix/ShellLinkWriter.h"

#include <QCryptographicHash>

namespace {

using namespace ambientetest;

class AmbienteDb : public AmbienteDbTest {};

TEST_F(AmbienteDb, ShopServerBuildsTheWholeTerminal)
{
    const auto observador = Executar(Parametros());
    EXPECT_TRUE(observador->Erros().isEmpty()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(observador->Cancelado());
    EXPECT_EQ(observador->Status(), KStatus);

    const QString dir = Local() + QStringLiteral("SistemaVOQ_ret/");
    EXPECT_EQ(Arvore(Local()),
              (QStringList{QStringLiteral("SistemaVOQ_ret/Ajuda/Leiame.txt"), QStringLiteral("SistemaVOQ_ret/ORATOR10.TTF"),
                           QStringLiteral("SistemaVOQ_ret/ORATOR15.TTF"),
                           QStringLiteral("SistemaVOQ_ret/Vazio.dat"),
                           QStringLiteral("SistemaVOQ_ret/Vendas.exe"), QStringLiteral("SistemaVOQ_ret/VendasBalcao.exe"),
                           QStringLiteral("SistemaVOQ_ret/conf_vendas.ini"), QStringLiteral("SistemaVOQ_ret/connection.conf"),
                           QStringLiteral("SistemaVOQ_ret/grFingerX.dll"), QStringLiteral("SistemaVOQ_ret/midas.dll"),
                           QStringLiteral("SistemaVOQ_ret/sistema_voq.ini"), QStringLiteral("SistemaVOQ_ret/version.upd")}));

    // Each plain file of the package is the one the server describes.
    auto conn = TestDatabase::Connect(QStringLiteral("atualizador"));
    for (auto rows = TDatabase::Get(*conn, QStringLiteral(
             "SELECT nome_arquivo, md5_executavel FROM executavel_cab JOIN pacote_det USING (executavel_id) "
             "WHERE pacote_id = 2 AND nome_arquivo <> 'app.zip'")); !rows->Eof(); rows->Next()) {
        const QString nome = rows->Field(0).toString();
        const QByteArray md5 = QCryptographicHash::hash(Bytes(dir + nome), QCryptographicHash::Md5).toHex().toUpper();
        EXPECT_EQ(QString::fromLatin1(md5), rows->Field(1).toString().toUpper()) << nome.toStdString();
    }
    EXPECT_EQ(Bytes(dir + QStringLiteral("Vazio.dat")), QByteArray());
    EXPECT_EQ(QString::fromUtf8(Bytes(dir + QStringLiteral("Ajuda/Leiame.txt"))),
              QStringLiteral("Instruções do sistema.\r\nVersão 2.5.\r\n"));
    EXPECT_TRUE(Bytes(dir + QStringLiteral("VendasBalcao.exe")).startsWith("MZVendasBalcao"));
    const TIniFile versao(dir + QStringLiteral("version.upd"));
    EXPECT_EQ(versao.ReadString(QStringLiteral("Pacote"), QStringLiteral("Versao"), {}), QStringLiteral("250"));
    EXPECT_FALSE(versao.ReadString(QStringLiteral("Pacote"), QStringLiteral("Data Atualizacao"), {}).isEmpty());

    // Outside the install folder: midas.dll and the fonts, registered through the workstation.
    EXPECT_EQ(Bytes(Sistema() + QStringLiteral("midas.dll")), Bytes(dir + QStringLiteral("midas.dll")));
    EXPECT_EQ(Bytes(Fontes() + QStringLiteral("ORATOR10.TTF")), Bytes(dir + QStringLiteral("ORATOR10.TTF")));
    EXPECT_EQ(Bytes(Fontes() + QStringLiteral("ORATOR15.TTF")), Bytes(dir + QStringLiteral("ORATOR15.TTF")));
    const QString regsvr32 = QStringLiteral("exec: \"") + Sistema() + QStringLiteral("regsvr32.exe\" /s \"");
    // COM registers the verified copy in the installer's own folder, which no user can replace.
    const QString verificados = FSandbox->filePath(QStringLiteral("drives/C/SistemaVOQ.Instalador/SistemaVOQ_ret/Verificados/"));
    EXPECT_EQ(Bytes(verificados + QStringLiteral("grFingerX.dll")), Bytes(dir + QStringLiteral("grFingerX.dll")));
    QStringList journal{regsvr32 + verificados + QStringLiteral("grFingerX.dll\""), regsvr32 + Sistema() + QStringLiteral("midas.dll\""),
                        QStringLiteral("font: ") + Fontes() + QStringLiteral("ORATOR10.TTF"),
                        QStringLiteral("font: ") + Fontes() + QStringLiteral("ORATOR15.TTF")};
    for (const char* atalho : {"Balcão.lnk", "Caixa.lnk", "VendasNFe.lnk", "SistemaVOQ.lnk"})
        journal << QStringLiteral("link: ") + Desktop() + QString::fromUtf8(atalho);
    EXPECT_EQ(Journal(), journal);

    const TIniFile video(Desktop() + QStringLiteral("Vesk Farma Voq - YouTube.URL"));
    EXPECT_EQ(video.ReadString(QStringLiteral("DEFAULT"), QStringLiteral("BASEURL"), {}), TAmbienteRegistro::UrlPlaylist());
    EXPECT_EQ(video.ReadString(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), {}), TAmbienteRegistro::UrlPlaylist());
    EXPECT_EQ(video.ReadString(QStringLiteral("InternetShortcut"), QStringLiteral("IconIndex"), {}), QStringLiteral("1"));
    EXPECT_TRUE(video.ReadString(QStringLiteral("InternetShortcut"), QStringLiteral("IconFile"), {})
                    .endsWith(QStringLiteral("/yts/img/favicon_32-vfl8NGn4k.png")));

    // The configuration ties the files and the server's row together by the hash.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(Bytes(dir + QStringLiteral("connection.conf")), QCryptographicHash::Md5).toHex());
    EXPECT_EQ(TIniFile(dir + QStringLiteral("sistema_voq.ini")).ReadString(QStringLiteral("ip"), QStringLiteral("hash"), {}), hash);
    const QStringList vendas = QString::fromLatin1(Bytes(dir + QStringLiteral("conf_vendas.ini"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(vendas.size(), 3);
    EXPECT_EQ(Decrypt(vendas[0], QString::fromUtf8(build_settings::kSalesFileKey)), QStringLiteral("[venda]"));
    EXPECT_EQ(Decrypt(vendas[1], QString::fromUtf8(build_settings::kSalesFileKey)), QStringLiteral("caixa=1"));

    auto loja = FLoja->Connect();
    auto terminal = TDatabase::Get(*loja, QStringLiteral(
        "SELECT mac_address, filial_fisica, pc_name, caixa, balcao, servidor, hash_identificacao FROM identificacao_terminais"));
    ASSERT_FALSE(terminal->Eof());
    EXPECT_EQ(terminal->Field(0), QVariant(QStringLiteral("00155D0A1B2C")));
    EXPECT_EQ(terminal->Field(1), QVariant(2));
    EXPECT_EQ(terminal->Field(2), QVariant(QStringLiteral("CAIXA01")));
    EXPECT_EQ(terminal->Field(3).toString() + terminal->Field(4).toString() + terminal->Field(5).toString(), QStringLiteral("SSS"));
    EXPECT_EQ(terminal->Field(6), QVariant(hash));
    terminal.reset();
    EXPECT_EQ(DadosHardware(), 0);

    auto log = TDatabase::Get(*loja, QStringLiteral(
        "SELECT filial_id, usuario_id, usuario_nome, usuario_vesk, computador, banco_obsoleto, tipo_instalacao, "
        "flags_instalacao, TIMESTAMPDIFF(MINUTE, data_hora, NOW()) < 10 FROM instalador_terminal_log"));
    ASSERT_FALSE(log->Eof());
    QVariantList linha;
    for (int i = 0; i < log->FieldCount(); ++i)
        linha << log->Field(i);
    EXPECT_EQ(linha, (QVariantList{2, 1, QStringLiteral("Maria Gerente"), QStringLiteral("N"), QStringLiteral("10.1.2.3"),
                                   QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("BCR"), 1}));
    log->Next();
    EXPECT_TRUE(log->Eof());
}

// The subfolder and the shortcuts follow the server's kind; an undetermined kind is a shop.
TEST_F(AmbienteDb, ServerKindChoosesSubfolderShortcutsAndLogKind)
{
    struct Caso {
        TTipoServidor tipo;
        const char* subpasta;
        QStringList atalhos;
        const char* tipoLog;
    };
    const Caso casos[] = {
        {TTipoServidor::tsLoja, "SistemaVOQ_ret", KLoja, "L"},
        {TTipoServidor::tsEscritorio, "SistemaVOQ_esc", {QStringLiteral("SistemaVOQ Escritório.lnk")}, "E"},
        {TTipoServidor::tsIndefinido, "SistemaVOQ_ret", KLoja, "L"},
    };
    // target program, description, run as administrator
    const QMap<QString, std::tuple<QString, QString, bool>> alvos{
        {QStringLiteral("Balcão.lnk"), {QStringLiteral("VendasBalcao.exe"), QStringLiteral("Vendas"), false}},
        {QStringLiteral("Caixa.lnk"), {QStringLiteral("Vendas.exe"), QStringLiteral("Vendas"), false}},
        {QStringLiteral("VendasNFe.lnk"), {QStringLiteral("VendasNFe.exe"), QStringLiteral("Vendas"), false}},
        {QStringLiteral("SistemaVOQ.lnk"), {QStringLiteral("SistemaVoq.exe"), QStringLiteral("SistemaVOQ"), true}},
        {QStringLiteral("SistemaVOQ Escritório.lnk"),
         {QStringLiteral("SistemaVoq.exe"), QStringLiteral("SistemaVOQ Escritorio"), true}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.subpasta + std::string(" ") + caso.tipoLog);
        NovaEstacao();
        const auto observador = Executar(Parametros(caso.tipo));
        EXPECT_TRUE(observador->Erros().isEmpty());
        const QString subpasta = QString::fromLatin1(caso.subpasta);
        EXPECT_TRUE(QFile::exists(Local() + subpasta + QStringLiteral("/Vendas.exe")));
        EXPECT_EQ(QDir(Local()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{subpasta});
        EXPECT_EQ(Atalhos(), caso.atalhos);

        for (const QString& atalho : caso.atalhos) {
            const auto& [programa, descricao, administrador] = alvos.value(atalho);
            const QByteArray link = Bytes(Desktop() + atalho);
            ASSERT_GT(link.size(), 24);
            const quint32 flags = qFromLittleEndian<quint32>(link.constData() + 20);
            EXPECT_EQ((flags & platform::ShellLinkWriter::RunAsUser) != 0, administrador) << atalho.toStdString();
            const QString report = LnkInfo(Desktop() + atalho);
            if (report.isEmpty())
                continue;  // lnkinfo (liblnk-utils) not installed: the flags above still count
            EXPECT_EQ(LnkField(report, QStringLiteral("Local path")),
                      QStringLiteral("C:\\SistemaVOQ\\") + subpasta + QLatin1Char('\\') + programa);
            EXPECT_EQ(LnkField(report, QStringLiteral("Working directory")),
                      QStringLiteral("C:\\SistemaVOQ\\") + subpasta + QLatin1Char('\\'));
            EXPECT_EQ(LnkField(report, QStringLiteral("Description")), descricao);
        }
    }
    auto loja = FLoja->Connect();
    QStringList tipos;
    for (auto rows = TDatabase::Get(*loja, QStringLiteral("SELECT tipo_instalacao FROM instalador_terminal_log ORDER BY log_id"));
         !rows->Eof(); rows->Next())
        tipos << rows->Field(0).toString();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("L"), QStringLiteral("E"), QStringLiteral("L")}));
}

// Only the loopback address is replaced by the computer's name; a support installation
// stores user 0.
TEST_F(AmbienteDb, LogNamesTheComputerWhenItsAddressIsLoopback)
{
    TAmbienteParametros parametros = Parametros();
    parametros.Estacao.EnderecoIP = QStringLiteral("127.0.0.1");
    parametros.Usuario = {0, QString(), QString(), true};
    Executar(parametros);
    auto loja = FLoja->Connect();
    auto log = TDatabase::Get(*loja, QStringLiteral("SELECT computador, usuario_id, usuario_vesk FROM instalador_terminal_log"));
    ASSERT_FALSE(log->Eof());
    EXPECT_EQ(log->Field(0), QVariant(QStringLiteral("CAIXA01")));
    EXPECT_EQ(log->Field(1), QVariant(0));
    EXPECT_EQ(log->Field(2), QVariant(QStringLiteral("S")));
}

TEST_F(AmbienteDb, MidasAndFontsAlreadyPresentAreKeptAndRegisteredAgain)
{
    WriteText(Sistema() + QStringLiteral("midas.dll"), "midas da estação");
    WriteText(Fontes() + QStringLiteral("ORATOR10.TTF"), "fonte 10 da estação");
    WriteText(Fontes() + QStringLiteral("ORATOR15.TTF"), "fonte 15 da estação");
    const auto observador = Executar(Parametros());
    EXPECT_TRUE(observador->Erros().isEmpty());
    EXPECT_EQ(Bytes(Sistema() + QStringLiteral("midas.dll")), QByteArray("midas da estação"));
    EXPECT_EQ(Bytes(Fontes() + QStringLiteral("ORATOR10.TTF")), QByteArray("fonte 10 da estação"));
    EXPECT_EQ(Bytes(Fontes() + QStringLiteral("ORATOR15.TTF")), QByteArray("fonte 15 da estação"));
    const QStringList journal = Journal();
    EXPECT_TRUE(journal.contains(QStringLiteral("exec: \"") + Sistema() + QStringLiteral("regsvr32.exe\" /s \"") + Sistema()
                                 + QStringLiteral("midas.dll\"")));
    EXPECT_TRUE(journal.contains(QStringLiteral("font: ") + Fontes() + QStringLiteral("ORATOR10.TTF")));
    EXPECT_TRUE(journal.contains(QStringLiteral("font: ") + Fontes() + QStringLiteral("ORATOR15.TTF")));
}

// A subfolder that cannot be created is the one failure: nothing else happens at all.
TEST_F(AmbienteDb, DirectoryFailureEndsTheStepAtOnce)
{
    WriteText(Local() + QStringLiteral("SistemaVOQ_ret"), "um arquivo onde a pasta deveria estar");
    const auto observador = Executar(Parametros());
    ASSERT_EQ(observador->Erros().size(), 1);
    const TerroInstalacao erro = observador->Erros().first();
    EXPECT_EQ(erro.Titulo, QStringLiteral("Erro ao criar diretório de instalação"));
    EXPECT_TRUE(erro.Descricao.startsWith(QStringLiteral("Motivo: System Error.  Code: "))) << erro.Descricao.toStdString();
    EXPECT_FALSE(erro.Descricao.contains(QStringLiteral("\r\n")));
    EXPECT_TRUE(erro.LinkArtigo.isEmpty());
    EXPECT_FALSE(observador->Cancelado());
    EXPECT_EQ(observador->Status(), KStatus.mid(0, 2));

    EXPECT_EQ(Arvore(Local()), QStringList{QStringLiteral("SistemaVOQ_ret")});
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_TRUE(QDir(Desktop()).isEmpty());
    EXPECT_EQ(Terminais(), 0);
    EXPECT_EQ(DadosHardware(), 2);
    EXPECT_EQ(Logs(), 0);
}

// A failed block is recorded with its article and its reason (the DLL and regsvr32's end, the
// font); the hardware table then keeps its rows, while the log row and the shortcuts are still
// made.
TEST_F(AmbienteDb, BlockFailuresKeepHardwareDataButTheRestGoesOn)
{
    struct Caso {
        const char* nome;
        QByteArray ini;  // added to the workstation.ini
        std::function<void(AmbienteDbTest&)> preparar;
        TErrosInstalacao erros;  // titles, descriptions' advice and articles
        QStringList motivos;     // what each description says went wrong, one per failure
    };
    const auto nada = [](AmbienteDbTest&) {};
    const QString grFinger = QStringLiteral("C:\\SistemaVOQ.Instalador\\SistemaVOQ_ret\\Verificados\\grFingerX.dll");
    const QString midas = QStringLiteral("C:\\Windows\\System32\\midas.dll");
    const Caso casos[] = {
        {"video shortcut cannot be written", {},
         [](AmbienteDbTest& t) { ASSERT_TRUE(QDir().mkpath(t.Desktop() + QStringLiteral("Vesk Farma Voq - YouTube.URL"))); },
         {TErrosAmbiente::DicaVesk()}, {QString()}},
        {"workstation refuses every registration", {},
         [](AmbienteDbTest& t) {
             const QString journal = t.FPosix->sandbox().journal().filePath();
             ASSERT_TRUE(QFile::remove(journal));
             ASSERT_TRUE(QDir().mkpath(journal));
         },
         {TErrosAmbiente::GrFinger(), TErrosAmbiente::Midas(), TErrosAmbiente::FonteOrator()},
         {QStringLiteral("O regsvr32 não pôde ser iniciado para registrar ") + grFinger,
          QStringLiteral("O regsvr32 não pôde ser iniciado para registrar ") + midas,
          QStringLiteral("ORATOR10.TTF não pôde ser adicionada às fontes do Windows; ORATOR15.TTF não pôde ser adicionada")}},
        {"regsvr32 ends with an error code", "[programs]\ngrFingerX.dll=4\n", nada, {TErrosAmbiente::GrFinger()},
         {QStringLiteral("O regsvr32 terminou com o código 4 ao registrar ") + grFinger}},
        {"regsvr32 does not end within its bound", "[programs]\nmidas.dll=hang\n", nada, {TErrosAmbiente::Midas()},
         {QStringLiteral("O regsvr32 não terminou de registrar ") + midas + QStringLiteral(" em 60 segundos e foi encerrado")}},
        {"one font is refused", {},
         [](AmbienteDbTest& t) { ASSERT_TRUE(QDir().mkpath(t.Fontes() + QStringLiteral("ORATOR10.TTF"))); },
         {TErrosAmbiente::FonteOrator()}, {QStringLiteral("Motivo: ORATOR10.TTF não pôde ser adicionada às fontes do Windows.")}},
        {"the fonts cannot be copied", {},
         [](AmbienteDbTest& t) {
             ASSERT_TRUE(QDir(t.Fontes()).removeRecursively());
             WriteText(t.Fontes().chopped(1), "um arquivo onde a pasta de fontes deveria estar");
         },
         {TErrosAmbiente::FonteOrator()},
         {QStringLiteral("Motivo: ORATOR10.TTF não pôde ser copiada para C:\\Windows\\Fonts\\; ORATOR15.TTF não pôde ser "
                         "copiada para C:\\Windows\\Fonts\\.")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovaEstacao(caso.ini);
        caso.preparar(*this);
        const qint64 logs = Logs();
        const auto observador = Executar(Parametros());
        const TErrosInstalacao erros = observador->Erros();
        ASSERT_EQ(erros.size(), caso.erros.size()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
        for (qsizetype i = 0; i < erros.size(); ++i) {
            EXPECT_EQ(erros.at(i).Titulo, caso.erros.at(i).Titulo);
            EXPECT_EQ(erros.at(i).LinkArtigo, caso.erros.at(i).LinkArtigo);
            EXPECT_TRUE(erros.at(i).Descricao.contains(caso.motivos.at(i))) << erros.at(i).Descricao.toStdString();
            // The advice of the failure's article stays, after the reason.
            EXPECT_TRUE(erros.at(i).Descricao.endsWith(QStringLiteral("Verifique se o usuário possui as permissões necessárias "
                                                                     "ou consulte o artigo no link abaixo.")));
        }
        EXPECT_EQ(observador->Status(), KStatus);
        EXPECT_EQ(DadosHardware(), 2);
        EXPECT_EQ(Logs(), logs + 1);
        EXPECT_EQ(Atalhos(), KLoja);
    }
    EXPECT_FALSE(TErrosAmbiente::GrFinger().LinkArtigo.isEmpty());
    EXPECT_TRUE(TErrosAmbiente::Midas().LinkArtigo.endsWith(QStringLiteral("/portal/artigos_tela.aspx?art=3881")));
}

// The install folder vanished between the steps: there is no subfolder to install into, which
// the registration task reports instead of registering from nowhere.
TEST_F(AmbienteDb, VanishedInstallFolderIsReported)
{
    ASSERT_TRUE(QDir(Local()).removeRecursively());
    const auto observador = Executar(Parametros());
    ASSERT_EQ(observador->Erros().size(), 1);
    EXPECT_EQ(observador->Erros().first(), TErrosAmbiente::DiretorioAusente(Local()));
    EXPECT_FALSE(QFileInfo::exists(Local()));
    EXPECT_TRUE(Journal().filter(QStringLiteral("regsvr32")).isEmpty());
    EXPECT_EQ(DadosHardware(), 2);
    EXPECT_EQ(Logs(), 1);
}

}  // namespace
