// The package as the server gives it, including what it should never give: bad rows, archives
// that climb out, no released package, an update schema that cannot be reached, a server that
// goes away mid-download, and a run stopped at every point where it can stop.
#include "AmbienteDbTestSupport.h"
#include "PacoteDbTestSupport.h"
#include "Service.Ambiente.Confirmacao.h"
#include "Service.Ambiente.Erros.h"
#include "UIniFile.h"

namespace {

using namespace ambientetest;

QString Restaurar(const QString& nome)
{
    return QStringLiteral("Não foi possível restaurar o arquivo \"%1\".").arg(nome);
}

class AmbientePacoteDb : public AmbienteDbTest {};

// Each bad row is its own failure and nothing lands outside the install subfolder; the good
// rows, and the good entries of an archive with bad ones, are installed.
TEST_F(AmbientePacoteDb, BadRowsFailAloneAndNeverWriteOutside)
{
    QTemporaryDir fora;
    const QString absoluto = fora.filePath(QStringLiteral("absoluto.txt"));
    const QByteArray zip = Zip({{QStringLiteral("../fora.txt"), "subiu"},
                                {absoluto, "absoluto"},
                                {QStringLiteral("C:/unidade.txt"), "unidade"},
                                {QStringLiteral("Docs/ok.txt"), "dentro"},
                                {QStringLiteral("Docs/../Docs2/ok2.txt"), "dentro 2"}});
    const auto atualizador = PacoteNovo({
        {201, QStringLiteral("Vendas.exe"), 2, {QByteArray("MZ parte 1 "), QByteArray("parte 2")}},
        {202, QStringLiteral("Errado.dll"), 1, {QByteArray("conteudo")}, TMd5::Errado},
        {203, QStringLiteral("..\\Fora.exe"), 1, {QByteArray("fora")}},
        {204, QStringLiteral("C:Fora2.exe"), 1, {QByteArray("fora")}},
        {205, QStringLiteral("sub/Fora3.exe"), 1, {QByteArray("fora")}},
        {206, QStringLiteral("Negativo.dat"), -1, {}},
        {207, QStringLiteral("Absurdo.dat"), 2147483647, {QByteArray("so a primeira")}},
        {208, QStringLiteral("Nulo.dat"), 1, {QVariant()}},
        {209, QStringLiteral("SemMd5.dat"), 1, {QByteArray("sem md5")}, TMd5::Nulo},
        {210, QStringLiteral("Vazio.dat"), 0, {}},
        {211, QStringLiteral("pacote.zip"), 2, {zip.left(100), zip.mid(100)}},
        {212, QStringLiteral("quebrado.zip"), 1, {QByteArray("isto não é um zip")}},
    });
    TAmbienteParametros parametros = Parametros();
    parametros.EsquemaAtualizacao = atualizador->Name();
    const auto observador = Executar(parametros);

    QStringList titulos = observador->Titulos();
    titulos.sort();
    QStringList esperados;
    for (const char* nome : {"Errado.dll", "..\\Fora.exe", "C:Fora2.exe", "sub/Fora3.exe", "Negativo.dat", "Absurdo.dat",
                             "Nulo.dat", "SemMd5.dat", "pacote.zip", "quebrado.zip"})
        esperados << Restaurar(QString::fromUtf8(nome));
    esperados.sort();
    EXPECT_EQ(titulos, esperados);
    for (const TerroInstalacao& erro : observador->Erros()) {
        EXPECT_TRUE(erro.Descricao.startsWith(QStringLiteral("Motivo: "))) << erro.Descricao.toStdString();
        if (erro.Titulo == Restaurar(QStringLiteral("pacote.zip"))) {
            for (const QString& entrada : {QStringLiteral("../fora.txt"), absoluto, QStringLiteral("C:/unidade.txt")})
                EXPECT_TRUE(erro.Descricao.contains(entrada)) << erro.Descricao.toStdString();
            EXPECT_FALSE(erro.Descricao.contains(QStringLiteral("Docs")));
        }
    }

    const QString dir = Local() + QStringLiteral("SistemaVOQ_ret/");
    EXPECT_EQ(Arvore(dir), (QStringList{QStringLiteral("Docs/ok.txt"), QStringLiteral("Docs2/ok2.txt"),
                                        QStringLiteral("ORATOR10.TTF"), QStringLiteral("ORATOR15.TTF"),
                                        QStringLiteral("Vazio.dat"), QStringLiteral("Vendas.exe"),
                                        QStringLiteral("conf_vendas.ini"), QStringLiteral("connection.conf"),
                                        QStringLiteral("grFingerX.dll"), QStringLiteral("instalacao.incompleta"),
                                        QStringLiteral("midas.dll"),
                                        QStringLiteral("sistema_voq.ini")}));
    EXPECT_EQ(Bytes(dir + QStringLiteral("Vendas.exe")), QByteArray("MZ parte 1 parte 2"));
    EXPECT_EQ(Bytes(dir + QStringLiteral("Docs/ok.txt")), QByteArray("dentro"));
    // Files of version 300 are missing: no "version.upd" names it (there was none before), and
    // the marker beside it says the install is incomplete.
    EXPECT_EQ(TIniFile(dir + QStringLiteral("instalacao.incompleta")).ReadString(QStringLiteral("Instalacao"), QStringLiteral("Versao"), {}),
              QStringLiteral("300"));

    // Nothing anywhere else in the workstation but what the step puts there.
    for (const QString& arquivo : Arvore(FSandbox->path())) {
        const bool permitido = arquivo.startsWith(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/"))
            || arquivo.startsWith(QStringLiteral("drives/C/SistemaVOQ.Instalador/SistemaVOQ_ret/"))
            || arquivo.startsWith(QStringLiteral("Windows/")) || arquivo.startsWith(QStringLiteral("Desktop/"))
            || arquivo == QStringLiteral("workstation.ini") || arquivo == QStringLiteral("journal.log");
        EXPECT_TRUE(permitido) << arquivo.toStdString();
    }
    EXPECT_TRUE(QDir(fora.path()).isEmpty());

    EXPECT_EQ(DadosHardware(), 2);
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(Atalhos().size(), 4);
}

// Names the till's Windows would not take, or would take for a file the package already has
// (rows, entries of one archive, entries of two): each is one failure record naming the file
// met second, and the rest of the package is installed. Rows are met in the order of their
// codes.
TEST_F(AmbientePacoteDb, NamesWindowsWouldNotTakeFailAloneAndTheRestIsInstalled)
{
    const QByteArray pacote = Zip({{QStringLiteral("Docs/ok.txt"), "ok"},
                                   {QStringLiteral("Docs/NUL.txt"), "nul"},
                                   {QStringLiteral("docs/OK.TXT"), "outro ok"},
                                   {QStringLiteral("Version.upd."), "versao falsa"}});
    const QByteArray extra = Zip({{QStringLiteral("DOCS/Ok.txt"), "ok de novo"},
                                  {QStringLiteral("Docs/outro.txt"), "outro"},
                                  {QStringLiteral("VENDAS.EXE"), "do zip"}});
    const struct {
        int id;
        QString nome;
        QByteArray bytes;
        QStringList motivos;  // pieces of the record's reason; none when the file is installed
    } casos[] = {
        {201, QStringLiteral("Vendas.exe"), "MZ vendas", {}},
        {202, QStringLiteral("version.upd."), "versao falsa",
         {QStringLiteral("Motivo: Nome de arquivo inválido no Windows: o nome termina com ponto ou espaço, que o "
                         "Windows remove.")}},
        {203, QStringLiteral("NUL"), "nul",
         {QStringLiteral("Motivo: Nome de arquivo inválido no Windows: \"NUL\" é o nome de um dispositivo do Windows.")}},
        {204, QStringLiteral("COM1.dll"), "impressora",
         {QStringLiteral("Motivo: Nome de arquivo inválido no Windows: \"COM1\" é o nome de um dispositivo do Windows.")}},
        {205, QStringLiteral("Leia.txt "), "leia com espaço",
         {QStringLiteral("Motivo: Nome de arquivo inválido no Windows: o nome termina com ponto ou espaço, que o "
                         "Windows remove.")}},
        {206, QStringLiteral("Leia.txt"), "leia", {}},
        {207, QStringLiteral("Manual.pdf"), "manual", {}},
        {208, QStringLiteral("MANUAL.PDF"), "MANUAL",
         {QStringLiteral("Motivo: O pacote já tem o arquivo \"Manual.pdf\", o mesmo para o Windows.")}},
        {209, QStringLiteral("pacote.zip"), pacote,
         {QStringLiteral("\"Docs/NUL.txt\" (\"NUL\" é o nome de um dispositivo do Windows)"),
          QStringLiteral("\"docs/OK.TXT\" (o mesmo nome, para o Windows, que \"Docs/ok.txt\")"),
          QStringLiteral("\"Version.upd.\" (o nome termina com ponto ou espaço, que o Windows remove)")}},
        {210, QStringLiteral("extra.zip"), extra,
         {QStringLiteral("Motivo: O arquivo compactado contém nomes inválidos no Windows: \"DOCS/Ok.txt\" (o mesmo "
                         "nome, para o Windows, que \"Docs/ok.txt\").")}},
        {211, QStringLiteral("Extra.ZIP"), extra,
         {QStringLiteral("Motivo: O pacote já tem o arquivo \"extra.zip\", o mesmo para o Windows.")}},
    };
    QList<TLinha> linhas;
    QStringList esperados;
    QStringList instalados{QStringLiteral("ORATOR10.TTF"), QStringLiteral("ORATOR15.TTF"), QStringLiteral("conf_vendas.ini"),
                           QStringLiteral("connection.conf"), QStringLiteral("grFingerX.dll"),
                           QStringLiteral("instalacao.incompleta"), QStringLiteral("midas.dll"),
                           QStringLiteral("sistema_voq.ini"), QStringLiteral("Docs/ok.txt"), QStringLiteral("Docs/outro.txt")};
    for (const auto& caso : casos) {
        linhas << TLinha{caso.id, caso.nome, 1, {caso.bytes}};
        if (!caso.motivos.isEmpty())
            esperados << Restaurar(caso.nome);
        else
            instalados << caso.nome;
    }
    const auto atualizador = PacoteNovo(linhas);
    TAmbienteParametros parametros = Parametros();
    parametros.EsquemaAtualizacao = atualizador->Name();
    const auto observador = Executar(parametros);

    QStringList titulos = observador->Titulos();
    titulos.sort();
    esperados.sort();
    EXPECT_EQ(titulos, esperados);
    const TErrosInstalacao erros = observador->Erros();
    for (const auto& caso : casos) {
        const auto erro = std::find_if(erros.cbegin(), erros.cend(),
                                       [&](const TerroInstalacao& e) { return e.Titulo == Restaurar(caso.nome); });
        if (erro == erros.cend())
            continue;
        for (const QString& motivo : caso.motivos)
            EXPECT_TRUE(erro->Descricao.contains(motivo)) << caso.id << ": " << erro->Descricao.toStdString();
    }

    const QString dir = Local() + QStringLiteral("SistemaVOQ_ret/");
    instalados.sort();
    EXPECT_EQ(Arvore(dir), instalados);
    EXPECT_EQ(Bytes(dir + QStringLiteral("Vendas.exe")), QByteArray("MZ vendas")) << "the plain file wins over the entry";
    EXPECT_EQ(Bytes(dir + QStringLiteral("Manual.pdf")), QByteArray("manual")) << "the first name met stays";
    EXPECT_EQ(Bytes(dir + QStringLiteral("Docs/ok.txt")), QByteArray("ok"));
    EXPECT_EQ(Terminais(), 1);
    EXPECT_EQ(Atalhos().size(), 4);
}

TEST_F(AmbientePacoteDb, NoReleasedPackageLeavesOnlyVersionAndConfiguration)
{
    const auto atualizador = ScratchSchema::CopyOf(QStringLiteral("atualizador"));
    TDatabase::ExecuteSql(*atualizador->Connect(), QStringLiteral("UPDATE pacote SET liberado = 'N'"));
    TAmbienteParametros parametros = Parametros();
    parametros.EsquemaAtualizacao = atualizador->Name();
    const auto observador = Executar(parametros);

    const QString dir = Local() + QStringLiteral("SistemaVOQ_ret/");
    EXPECT_EQ(Arvore(dir), (QStringList{QStringLiteral("conf_vendas.ini"), QStringLiteral("connection.conf"),
                                        QStringLiteral("sistema_voq.ini"), QStringLiteral("version.upd")}));
    EXPECT_EQ(TIniFile(dir + QStringLiteral("version.upd")).ReadString(QStringLiteral("Pacote"), QStringLiteral("Versao"), {}),
              QStringLiteral("0"));
    // With no files there is no DLL to register and no font to copy, and each failure says so:
    // nothing that is not among the package's verified files is registered.
    const TErrosInstalacao erros = observador->Erros();
    ASSERT_EQ(observador->Titulos(), (QStringList{TErrosAmbiente::GrFinger().Titulo, TErrosAmbiente::Midas().Titulo,
                                                  TErrosAmbiente::FonteOrator().Titulo}));
    const QString naoVerificado = QStringLiteral(" não está entre os arquivos verificados do pacote e não foi usado");
    EXPECT_TRUE(erros.at(0).Descricao.contains(QStringLiteral("Motivo: C:\\SistemaVOQ\\SistemaVOQ_ret\\grFingerX.dll") + naoVerificado))
        << erros.at(0).Descricao.toStdString();
    EXPECT_TRUE(erros.at(1).Descricao.contains(QStringLiteral("Motivo: C:\\SistemaVOQ\\SistemaVOQ_ret\\midas.dll") + naoVerificado))
        << erros.at(1).Descricao.toStdString();
    EXPECT_TRUE(erros.at(2).Descricao.contains(QStringLiteral("Motivo: C:\\SistemaVOQ\\SistemaVOQ_ret\\ORATOR10.TTF") + naoVerificado
                                               + QStringLiteral("; C:\\SistemaVOQ\\SistemaVOQ_ret\\ORATOR15.TTF")))
        << erros.at(2).Descricao.toStdString();
    EXPECT_EQ(Terminais(), 1);
}

// Errors that stop the whole copy are one failure record each, and the step still ends.
TEST_F(AmbientePacoteDb, LostUpdateSchemaIsOneFailureAndTheStepEnds)
{
    const auto atualizador = ScratchSchema::CopyOf(QStringLiteral("atualizador"));
    struct Caso {
        const char* nome;
        QString esquema;
        std::shared_ptr<ICancelToken> token;
    };
    // Kills the engine's connection to the copy as soon as the first file is being received.
    const QString esquema = atualizador->Name();
    const auto derrubar = [this, esquema](int) {
        const QString temp = TConfirmacaoPacote::Temporaria(Local() + QStringLiteral("SistemaVOQ_ret/"));
        if (Arvore(temp).isEmpty())
            return false;
        auto root = TestDatabase::Connect();
        QStringList ids;
        for (auto rows = TDatabase::Get(*root, QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = :db"),
                                        {esquema}); !rows->Eof(); rows->Next())
            ids << QString::number(rows->Field(0).toLongLong());
        for (const QString& id : ids)
            TDatabase::ExecuteSql(*root, QStringLiteral("KILL CONNECTION ") + id);
        return false;
    };
    const Caso casos[] = {
        {"update schema unknown", QStringLiteral("atualizador_inexistente"), nullptr},
        {"server gone mid-download", esquema, std::make_shared<TTokenTeste>(derrubar)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovaEstacao();
        TAmbienteParametros parametros = Parametros();
        parametros.EsquemaAtualizacao = caso.esquema;
        const auto observador = Executar(parametros, caso.token);
        EXPECT_FALSE(observador->Cancelado());
        ASSERT_FALSE(observador->Erros().isEmpty());
        EXPECT_EQ(observador->Titulos().first(), QStringLiteral("Erro ao copiar os arquivos do sistema"));
        EXPECT_EQ(observador->Titulos().count(QStringLiteral("Erro ao copiar os arquivos do sistema")), 1);
        EXPECT_TRUE(observador->Titulos().filter(QStringLiteral("restaurar")).isEmpty());
        EXPECT_EQ(observador->Status().size(), 8);
        EXPECT_FALSE(QFileInfo::exists(TConfirmacaoPacote::Temporaria(Local() + QStringLiteral("SistemaVOQ_ret/"))));
        EXPECT_EQ(Atalhos(), (QStringList{QStringLiteral("Balcão.lnk"), QStringLiteral("Caixa.lnk"),
                                          QStringLiteral("SistemaVOQ.lnk"), QStringLiteral("VendasNFe.lnk")}));
    }
    EXPECT_EQ(Logs(), 2);
    EXPECT_EQ(DadosHardware(), 2);
}

// Stopped at every point where it checks, a run leaves whole files or none, no temporary
// folder, and nothing done after the stop.
TEST_F(AmbientePacoteDb, CancelAnywhereLeavesNoHalfWrittenFile)
{
    const auto relativo = [this](const QStringList& linhas) {
        QStringList resultado;
        for (QString linha : linhas)
            resultado << linha.replace(FSandbox->path(), QStringLiteral("<sandbox>"));
        return resultado;
    };
    const QString dir = Local() + QStringLiteral("SistemaVOQ_ret/");
    const auto referencia = Executar(Parametros());
    ASSERT_TRUE(referencia->Erros().isEmpty());
    QMap<QString, QByteArray> completos;
    for (const QString& arquivo : Arvore(dir))
        completos.insert(arquivo, Bytes(dir + arquivo));
    const QStringList journalCompleto = relativo(Journal());

    int cancelamentos = 0;
    for (int parada = 1; parada < 1000; ++parada) {
        SCOPED_TRACE(parada);
        NovaEstacao();
        const auto observador = Executar(Parametros(), std::make_shared<TTokenTeste>([parada](int n) { return n == parada; }));
        if (!observador->Cancelado())
            break;
        ++cancelamentos;
        const QString nova = Local() + QStringLiteral("SistemaVOQ_ret/");
        EXPECT_EQ(observador->Status().value(observador->Status().size() - 1, QStringLiteral("<none>")), QString());
        EXPECT_FALSE(QFileInfo::exists(TConfirmacaoPacote::Temporaria(nova)));
        for (const QString& arquivo : Arvore(Local())) {
            const QString nome = arquivo.mid(QStringLiteral("SistemaVOQ_ret/").size());
            ASSERT_TRUE(completos.contains(nome)) << arquivo.toStdString();
            if (!nome.endsWith(QStringLiteral(".ini")) && !nome.endsWith(QStringLiteral(".upd"))
                && nome != QStringLiteral("connection.conf")) {
                EXPECT_EQ(Bytes(nova + nome), completos.value(nome)) << nome.toStdString();
            }
        }
        const QStringList journal = relativo(Journal());
        EXPECT_EQ(journal, journalCompleto.mid(0, journal.size()));
    }
    EXPECT_GT(cancelamentos, 20);
}

}  // namespace
