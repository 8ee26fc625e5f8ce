#pragma once
// The environment step against the fixture server, on a real workstation sandbox: its journal
// records the regsvr32 lines and fonts, its desktop receives real .lnk files, and its drive C
// holds the install folder. The shop's schema is a scratch copy, so the run may write to it.

#include "ArvoreArquivos.h"
#include "QtPrinters.h"
#include "../unit/SandboxTestSupport.h"
#include "FakePlatform.h"
#include "Helper.Configuracao.h"
#include "LnkInfo.h"
#include "Service.Ambiente.h"
#include "TestDatabase.h"
#include "posix/PosixPlatform.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace ambientetest {

using Types::Servidores::TTipoServidor;

// The statuses of a whole run, and the desktop shortcuts of a shop, in name order.
inline const QStringList KStatus{QStringLiteral("Criando diretórios..."), QString(),
                                 QStringLiteral("Copiando arquivos do sistema..."), QString(),
                                 QStringLiteral("Registrando DLLs..."), QString(),
                                 QStringLiteral("Criando atalhos..."), QString()};
inline const QStringList KLoja{QStringLiteral("Balcão.lnk"), QStringLiteral("Caixa.lnk"), QStringLiteral("SistemaVOQ.lnk"),
                               QStringLiteral("VendasNFe.lnk")};

// Everything the engine told, in order.
class TObservador : public IAmbienteObserver {
public:
    void SetStatus(const QString& Texto) override
    {
        QMutexLocker lock(&FMutex);
        FStatus << Texto;
    }
    void AdicionarErro(const TerroInstalacao& Erro) override
    {
        QMutexLocker lock(&FMutex);
        FErros << Erro;
    }
    void Progresso(const TProgressoPacote& Estado) override
    {
        QMutexLocker lock(&FMutex);
        FUltimoProgresso = Estado;
    }
    void Encerrar(bool Cancelado) override
    {
        QMutexLocker lock(&FMutex);
        ++FEncerramentos;
        FCancelado = Cancelado;
    }

    QStringList Status() const { QMutexLocker lock(&FMutex); return FStatus; }
    TErrosInstalacao Erros() const { QMutexLocker lock(&FMutex); return FErros; }
    QStringList Titulos() const
    {
        QStringList titulos;
        for (const TerroInstalacao& erro : Erros())
            titulos << erro.Titulo;
        return titulos;
    }
    int Encerramentos() const { QMutexLocker lock(&FMutex); return FEncerramentos; }
    bool Cancelado() const { QMutexLocker lock(&FMutex); return FCancelado; }
    TProgressoPacote UltimoProgresso() const { QMutexLocker lock(&FMutex); return FUltimoProgresso; }

private:
    TProgressoPacote FUltimoProgresso;
    mutable QMutex FMutex;
    QStringList FStatus;
    TErrosInstalacao FErros;
    int FEncerramentos = 0;
    bool FCancelado = false;
};

// A token that answers the engine's checks through a test's own rule, called with the number
// of the check (1, 2, ...) on the thread that checks: the test can stop the run there, or do
// something to the world at that point (the engine checks before each part of a file).
class TTokenTeste : public ICancelToken {
public:
    explicit TTokenTeste(std::function<bool(int)> Cancelar) : FCancelar(std::move(Cancelar)) {}
    bool GetCanceled() const override { return FCancelado; }
    void Cancel() override { FCancelado = true; }
    void CheckCanceled() const override
    {
        const int chamada = ++FChamadas;
        if (!FCancelado && FCancelar && FCancelar(chamada))
            FCancelado = true;
        if (FCancelado)
            throw EOperationCanceled();
    }
    void RegisterTaskCancel(const TCancelProc&) override {}

private:
    std::function<bool(int)> FCancelar;
    mutable std::atomic<int> FChamadas{0};
    mutable std::atomic<bool> FCancelado{false};
};

// Public throughout, so that the tables of cases can prepare the workstation.
class AmbienteDbTest : public ::testing::Test {
public:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        FServidor = TestDatabase::Servidor();
        FEsquemaLoja = FLoja->Name();
        NovaEstacao();
    }
    void TearDown() override
    {
        FPlatform.reset();
        TConfiguracao::ResetCache();
    }

    // A fresh workstation: drive C with an empty install folder, nothing on the desktop;
    // Extra adds sections to its workstation.ini.
    void NovaEstacao(const QByteArray& Extra = {})
    {
        FPlatform.reset();
        FSandbox = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(FSandbox->isValid());
        WriteText(FSandbox->filePath(QStringLiteral("workstation.ini")),
                  "[os]\nplatform=2\nmajor=10\nminor=0\n[drives]\nC=fixed\n[computer]\nname=CAIXA01\n" + Extra);
        auto posix = std::make_unique<platform::PosixPlatform>(FSandbox->path(),
                                                               QStringList{QStringLiteral("/opt/instalador/instalador")});
        FPosix = posix.get();
        FPlatform = std::make_unique<ScopedPlatform>(std::move(posix));
        TConfiguracao::ResetCache();
        ASSERT_TRUE(QDir().mkpath(Local()));
    }

    QString Local() const { return FSandbox->filePath(QStringLiteral("drives/C/SistemaVOQ")) + QLatin1Char('/'); }
    QString Desktop() const { return FPosix->desktopDirectory() + QLatin1Char('/'); }
    QString Sistema() const { return FPosix->systemDirectory() + QLatin1Char('/'); }
    QString Fontes() const { return FPosix->fontsDirectory() + QLatin1Char('/'); }
    QStringList Journal() const { return FPosix->sandbox().journal().lines(); }
    QStringList Atalhos() const
    {
        return QDir(Desktop()).entryList({QStringLiteral("*.lnk")}, QDir::Files, QDir::Name);
    }

    TAmbienteParametros Parametros(TTipoServidor tipo = TTipoServidor::tsLoja, const QString& schema = {}) const
    {
        TAmbienteParametros p;
        p.Servidor.IP = FServidor;
        p.Servidor.Usuario = TestDatabase::RootUser();
        p.Servidor.Senha = TestDatabase::RootPassword();
        p.Servidor.Database = schema.isEmpty() ? FEsquemaLoja : schema;
        p.Servidor.Tipo = tipo;
        p.Servidor.Filial = {2, QStringLiteral("Loja Centro"), QStringLiteral("00345678000190")};
        p.Usuario = {1, QStringLiteral("Maria Gerente"), QString(), false};
        p.Atalhos = TAtalhos::All();
        p.Local = Local();
        p.Estacao = {QStringLiteral("10.1.2.3"), QStringLiteral("CAIXA01"), QStringLiteral("00155D0A1B2C")};
        return p;
    }

    // Runs the whole step and waits for its end.
    std::shared_ptr<TObservador> Executar(const TAmbienteParametros& parametros,
                                          std::shared_ptr<ICancelToken> token = nullptr)
    {
        auto observador = std::make_shared<TObservador>();
        TCriarAmbiente ambiente(parametros, observador, std::move(token));
        ambiente.CriarAmbiente();
        EXPECT_TRUE(ambiente.Aguardar());
        EXPECT_EQ(observador->Encerramentos(), 1);
        EXPECT_EQ(ambiente.Erros(), observador->Erros());
        return observador;
    }

    QVariant Valor(const QString& schema, const QString& sql) const
    {
        return TDatabase::GetValue(*TestDatabase::Connect(schema), sql);
    }
    qint64 DadosHardware() const { return Valor(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM dados_hardware")).toLongLong(); }
    qint64 Terminais() const { return Valor(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")).toLongLong(); }
    bool TemLog() const
    {
        return TDatabase::GetExists(*TestDatabase::Connect(FLoja->Name()),
                                    QStringLiteral("SHOW TABLES LIKE \"instalador_terminal_log\""));
    }
    qint64 Logs() const
    {
        return TemLog() ? Valor(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")).toLongLong() : 0;
    }

    std::unique_ptr<ScratchSchema> FLoja;
    // The server the step talks to and its shop schema: the fixture server's scratch copy,
    // unless a test sets up a server of its own.
    QString FServidor;
    QString FEsquemaLoja;
    std::unique_ptr<QTemporaryDir> FSandbox;
    std::unique_ptr<ScopedPlatform> FPlatform;
    platform::PosixPlatform* FPosix = nullptr;
};

}  // namespace ambientetest
