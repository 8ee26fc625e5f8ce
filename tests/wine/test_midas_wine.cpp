// Where the Windows executable puts the package's midas.dll on 64-bit Windows, by the DLL's
// own PE type, and which regsvr32 it runs for it: a 32-bit DLL goes to SysWOW64, where
// 32-bit programs load it from, a 64-bit one to System32; a DLL regsvr32 does not register is
// the installation's failure.
#include "WineE2eSupport.h"

#include <QCryptographicHash>

namespace {

using namespace wine;

// The package's midas.dll replaced on the stage's server by a DLL of the fixtures for as long
// as the object lives. The stage's server serves the Wine tests alone, one test at a time.
class PacoteComMidas {
public:
    explicit PacoteComMidas(const QByteArray& dll)
    {
        auto conn = TestDatabase::Connect(QStringLiteral("atualizador"));
        auto cab = TDatabase::Get(*conn, QStringLiteral("SELECT md5_executavel, tamanho FROM executavel_cab WHERE executavel_id = 102"));
        FMd5 = cab->Field(0).toString();
        FTamanho = cab->Field(1).toLongLong();
        FBinario = TDatabase::GetValue(*conn, QStringLiteral("SELECT binario FROM executavel_det WHERE executavel_id = 102")).toByteArray();
        Gravar(dll, QString::fromLatin1(QCryptographicHash::hash(dll, QCryptographicHash::Md5).toHex()), dll.size());
    }
    ~PacoteComMidas() { Gravar(FBinario, FMd5, FTamanho); }
    PacoteComMidas(const PacoteComMidas&) = delete;
    PacoteComMidas& operator=(const PacoteComMidas&) = delete;

private:
    static void Gravar(const QByteArray& binario, const QString& md5, qint64 tamanho)
    {
        auto conn = TestDatabase::Connect(QStringLiteral("atualizador"));
        TDatabase::ExecuteSql(*conn, QStringLiteral("UPDATE executavel_det SET binario = :b WHERE executavel_id = 102"), {binario});
        TDatabase::ExecuteSql(*conn, QStringLiteral("UPDATE executavel_cab SET md5_executavel = :m, tamanho = :t WHERE executavel_id = 102"),
                              {md5, tamanho});
    }
    QString FMd5;
    qint64 FTamanho = 0;
    QByteArray FBinario;
};

class MidasWine : public TesteWine {};

TEST_F(MidasWine, PlacedAndRegisteredByItsPeType)
{
    struct Caso {
        const char* nome;
        const char* fixture;
        QString pasta;   // of drive_c
        QString outra;   // the system folder that must stay without it
    };
    const Caso casos[] = {
        {"32-bit DLL", "i386.dll", QStringLiteral("windows/syswow64"), QStringLiteral("windows/system32")},
        {"64-bit DLL", "amd64.dll", QStringLiteral("windows/system32"), QStringLiteral("windows/syswow64")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        LimparEstacao();
        const QByteArray dll = Bytes(QStringLiteral(INSTALADOR_PE_FIXTURE_DIR "/") + QLatin1String(caso.fixture));
        ASSERT_TRUE(dll.startsWith("MZ")) << caso.fixture;
        const PacoteComMidas pacote(dll);
        auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));

        const TResultado r = FPrograma.Executar(e2e::ArgsServidor(loja->Name()) + QStringList{QStringLiteral("--user"), QStringLiteral("2"),
                                                                                               QStringLiteral("--password"), QStringLiteral("caixa123")},
                                                {{QStringLiteral("WINEDEBUG"), QStringLiteral("-all,err+module,+process")}});
        EXPECT_EQ(Bytes(DriveC(caso.pasta + QStringLiteral("/midas.dll"))), dll);
        EXPECT_FALSE(QFile::exists(DriveC(caso.outra + QStringLiteral("/midas.dll"))));

        // That folder's own regsvr32, on the DLL there, waited for. The fixture DLLs export no
        // DllRegisterServer: regsvr32 loads them and answers 4 ("entry point not found"),
        // which the installer reports as midas.dll's failure with that code. This machine's
        // Wine may lack the 32-bit half (no SysWOW64\regsvr32.exe): then it cannot be started,
        // which is a failure too. Either way the run ends with failures.
        const QString regsvr32 = DriveC(caso.pasta + QStringLiteral("/regsvr32.exe"));
        const QString windows = QStringLiteral("C:\\\\") + QString(caso.pasta).replace(QLatin1Char('/'), QStringLiteral("\\\\"));
        const QString comando = QStringLiteral("\\\"%1\\\\regsvr32.exe\\\" /s \\\"%1\\\\midas.dll\\\"").arg(windows);
        const QString pasta = QStringLiteral("C:\\") + QString(caso.pasta).replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QStringList iniciados = FPrograma.DiagnosticosDoWine().filter(QStringLiteral("CreateProcessInternalW"));
        EXPECT_EQ(r.Codigo, 1) << Relato(r);
        EXPECT_TRUE(r.Saida.contains(QStringLiteral("Falha: Erro ao registrar a DLL midas.dll"))) << Relato(r);
        EXPECT_FALSE(r.Saida.contains(QStringLiteral("pré-instalado com sucesso"))) << Relato(r);
        if (QFile::exists(regsvr32)) {
            EXPECT_EQ(iniciados.filter(comando, Qt::CaseInsensitive).size(), 1)
                << comando.toStdString() << "\n" << iniciados.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Regsvr32(pasta + QStringLiteral("\\regsvr32.exe"), pasta + QStringLiteral("\\midas.dll")), 4);
            EXPECT_TRUE(r.Saida.contains(QStringLiteral("O regsvr32 terminou com o código 4 ao registrar ") + pasta
                                             + QStringLiteral("\\midas.dll"),
                                         Qt::CaseInsensitive))
                << Relato(r);
        } else {
            EXPECT_TRUE(r.Saida.contains(QStringLiteral("O regsvr32 não pôde ser iniciado para registrar ") + pasta
                                             + QStringLiteral("\\midas.dll"),
                                         Qt::CaseInsensitive))
                << Relato(r);
        }
        EXPECT_FALSE(r.Saida.contains(QStringLiteral("registrad"), Qt::CaseInsensitive)) << Relato(r);
    }
}

}  // namespace
