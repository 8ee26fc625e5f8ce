// The fleet playbook (deploy/ansible/instalar-terminais.yml) run by ansible-playbook against
// hosts of this machine: each an "ansible_connection: local" host with a workstation sandbox of
// its own, all on one scratch shop schema of the fixture server, the secrets in an Ansible
// Vault file as the documented example keeps them. Nothing leaves loopback.
#include "E2eSupport.h"
#include "InstalacaoE2eSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using namespace e2e;

const QString KPlaybook = QStringLiteral(INSTALADOR_SOURCE_DIR "/deploy/ansible/instalar-terminais.yml");

struct TRecap {
    int Changed = -1;
    int Failed = -1;
};

struct TRodada {
    int Codigo = -1;
    QString Saida;
    QMap<QString, TRecap> Recap;
};

void Gravar(const QString& arquivo, const QByteArray& conteudo)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    QFile file(arquivo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(conteudo);
}

// Ansible's own files (temporary folders, caches) stay in the test's folder; the installer's
// password variables of the caller's environment do not reach the hosts.
QProcessEnvironment AmbienteAnsible(const QString& pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "INSTALADOR_SANDBOX", "INSTALADOR_PASSWORD",
                             "INSTALADOR_DB_PASSWORD", "INSTALADOR_SUPPORT_PASSWORD", "ANSIBLE_CONFIG"})
        env.remove(QString::fromLatin1(nome));
    env.insert(QStringLiteral("ANSIBLE_HOME"), pasta + QStringLiteral("/ansible-home"));
    env.insert(QStringLiteral("ANSIBLE_LOCAL_TEMP"), pasta + QStringLiteral("/ansible-local"));
    env.insert(QStringLiteral("ANSIBLE_REMOTE_TEMP"), pasta + QStringLiteral("/ansible-remote"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), pasta + QStringLiteral("/cache"));
    env.insert(QStringLiteral("ANSIBLE_NOCOLOR"), QStringLiteral("1"));
    env.insert(QStringLiteral("ANSIBLE_RETRY_FILES_ENABLED"), QStringLiteral("0"));
    return env;
}

TRodada Executar(const QString& programa, const QStringList& argumentos, const QString& pasta,
                 const QMap<QString, QString>& extra = {})
{
    QProcess processo;
    QProcessEnvironment env = AmbienteAnsible(pasta);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        env.insert(it.key(), it.value());
    processo.setProcessEnvironment(env);
    processo.setWorkingDirectory(pasta);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    TRodada rodada;
    // A guard against a hung run only, not a measure of speed.
    if (!processo.waitForFinished(900000)) {
        processo.kill();
        processo.waitForFinished();
    }
    rodada.Codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    rodada.Saida = QString::fromUtf8(processo.readAll());
    static const QRegularExpression linha(
        QStringLiteral("^(\\S+)\\s+: ok=\\d+\\s+changed=(\\d+)\\s+unreachable=\\d+\\s+failed=(\\d+)"),
        QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(rodada.Saida); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rodada.Recap.insert(m.captured(1), {m.captured(2).toInt(), m.captured(3).toInt()});
    }
    return rodada;
}

class Playbook : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FAnsible = QStandardPaths::findExecutable(QStringLiteral("ansible-playbook"));
        FVault = QStandardPaths::findExecutable(QStringLiteral("ansible-vault"));
        if (FAnsible.isEmpty() || FVault.isEmpty())
            CANNOT_RUN_HERE("ansible-playbook and ansible-vault are not installed (scripts/install-deps installs them)");
        ASSERT_TRUE(FPasta.isValid());
    }

    QString Caminho(const QString& relativo) const { return FPasta.filePath(relativo); }

    // group_vars/terminais as the example has it: plain settings naming the vault's variables,
    // and vault.yml encrypted.
    void GravarVariaveis(const QString& schema, const ScratchUser& conta)
    {
        const QJsonObject vars{{QStringLiteral("instalador_exe"), QStringLiteral(INSTALADOR_EXE)},
                               {QStringLiteral("instalador_server"), TestDatabase::Servidor()},
                               {QStringLiteral("instalador_database"), schema},
                               {QStringLiteral("instalador_db_user"), conta.Name()},
                               {QStringLiteral("instalador_db_password"), QStringLiteral("{{ vault_instalador_db_password }}")},
                               {QStringLiteral("instalador_user"), 2},
                               {QStringLiteral("instalador_password"), QStringLiteral("{{ vault_instalador_password }}")}};
        Gravar(Caminho(QStringLiteral("group_vars/terminais/vars.yml")), QJsonDocument(vars).toJson());
        const QJsonObject segredos{{QStringLiteral("vault_instalador_db_password"), conta.Password()},
                                   {QStringLiteral("vault_instalador_password"), QStringLiteral("caixa123")}};
        const QString vault = Caminho(QStringLiteral("group_vars/terminais/vault.yml"));
        Gravar(vault, QJsonDocument(segredos).toJson());
        Gravar(Caminho(QStringLiteral("senha-do-cofre")), "cofre-de-teste\n");
        const TRodada cifrar = Executar(FVault, {QStringLiteral("encrypt"), QStringLiteral("--vault-password-file"),
                                                 Caminho(QStringLiteral("senha-do-cofre")), vault},
                                        FPasta.path());
        ASSERT_EQ(cifrar.Codigo, 0) << cifrar.Saida.toStdString();
        ASSERT_TRUE(Arquivo(vault).startsWith(QStringLiteral("$ANSIBLE_VAULT;"))) << "the secrets are stored encrypted";
    }

    TRodada Rodar(const QJsonObject& hosts, const QStringList& extra = {})
    {
        const QJsonObject inventario{{QStringLiteral("terminais"), QJsonObject{{QStringLiteral("hosts"), hosts}}}};
        Gravar(Caminho(QStringLiteral("inventario.json")), QJsonDocument(inventario).toJson());
        const QStringList argumentos{QStringLiteral("-i"), Caminho(QStringLiteral("inventario.json")),
                                     QStringLiteral("--vault-password-file"), Caminho(QStringLiteral("senha-do-cofre")),
                                     KPlaybook};
        return Executar(FAnsible, argumentos + extra, FPasta.path());
    }

    QString FAnsible;
    QString FVault;
    QTemporaryDir FPasta;
};

// A host of this machine with its own sandbox; extra variables override the group's.
QJsonObject Host(const QString& sandbox, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("ansible_connection"), QStringLiteral("local"));
    extra.insert(QStringLiteral("ansible_python_interpreter"), QStringLiteral("{{ ansible_playbook_python }}"));
    extra.insert(QStringLiteral("instalador_sandbox"), sandbox);
    return extra;
}

// Three terminals installed at once on one shop; a second run changes nothing. A host with a
// wrong password and one whose server cannot be reached fail with the installer's own lines,
// and no password shows in the output, not even among the command lines that -vvv prints.
TEST_F(Playbook, InstallsThreeTerminalsOnceAndFailsHostsWithTheInstallersLines)
{
    const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    const auto conta = ScratchUser::ForInstallation(loja->Name());
    GravarVariaveis(loja->Name(), *conta);

    // Each terminal its own computer name and card address, as on a real shop floor.
    std::vector<std::unique_ptr<Estacao>> estacoes;
    QJsonObject hosts;
    for (int i = 1; i <= 3; ++i) {
        estacoes.push_back(std::make_unique<Estacao>());
        const QString ini = estacoes.back()->Caminho(QStringLiteral("workstation.ini"));
        Gravar(ini, Arquivo(ini).replace(QStringLiteral("CAIXA07"), QStringLiteral("CAIXA%1").arg(i, 2, 10, QLatin1Char('0')))
                        .replace(QStringLiteral("00155D0A1B2C"), QStringLiteral("00155D0A1B3%1").arg(i))
                        .toUtf8());
        hosts.insert(QStringLiteral("caixa%1").arg(i), Host(estacoes.back()->Raiz()));
    }
    const QString senhaErrada = QStringLiteral("senha-errada-7391");
    Estacao errada;
    hosts.insert(QStringLiteral("senha-errada"), Host(errada.Raiz(), {{QStringLiteral("instalador_password"), senhaErrada}}));
    Estacao semServidor;
    hosts.insert(QStringLiteral("sem-servidor"),
                 Host(semServidor.Raiz(), {{QStringLiteral("instalador_server"), QStringLiteral("127.0.0.1:1")}}));

    const QStringList segredos{QStringLiteral("caixa123"), conta->Password(), senhaErrada};
    const auto conferirSegredos = [&](const TRodada& rodada) {
        for (const QString& segredo : segredos)
            EXPECT_FALSE(rodada.Saida.contains(segredo)) << "a password shows in the output";
    };

    const TRodada primeira = Rodar(hosts);
    const std::string relato1 = primeira.Saida.toStdString();
    EXPECT_EQ(primeira.Codigo, 2) << "ansible-playbook's code for failed hosts\n" << relato1;
    for (int i = 1; i <= 3; ++i) {
        const QString host = QStringLiteral("caixa%1").arg(i);
        SCOPED_TRACE(host.toStdString());
        ASSERT_TRUE(primeira.Recap.contains(host)) << relato1;
        EXPECT_EQ(primeira.Recap.value(host).Changed, 1) << relato1;
        EXPECT_EQ(primeira.Recap.value(host).Failed, 0) << relato1;
        EXPECT_EQ(Arvore(estacoes.at(i - 1)->Caminho(QStringLiteral("drives/C/SistemaVOQ"))), ArquivosDoTerminal());
        EXPECT_EQ(estacoes.at(i - 1)->Desktop(), KAtalhos);
    }
    EXPECT_EQ(primeira.Recap.value(QStringLiteral("senha-errada")).Failed, 1) << relato1;
    EXPECT_EQ(primeira.Recap.value(QStringLiteral("senha-errada")).Changed, 0) << relato1;
    EXPECT_TRUE(primeira.Saida.contains(QStringLiteral("instalador --unattended ended with code 4"))) << relato1;
    EXPECT_TRUE(primeira.Saida.contains(QStringLiteral("Usuário ou senha inválido(s)."))) << relato1;
    EXPECT_EQ(Arvore(errada.Caminho(QStringLiteral("drives"))), QStringList{});
    EXPECT_EQ(primeira.Recap.value(QStringLiteral("sem-servidor")).Failed, 1) << relato1;
    EXPECT_EQ(primeira.Recap.value(QStringLiteral("sem-servidor")).Changed, 0) << relato1;
    EXPECT_TRUE(primeira.Saida.contains(QStringLiteral("instalador --check ended with code 3"))) << relato1;
    EXPECT_TRUE(primeira.Saida.contains(QStringLiteral("2003: Não foi possível conectar ao servidor"))) << relato1;
    conferirSegredos(primeira);

    EXPECT_EQ(Contar(loja->Param(), QStringLiteral("SELECT COUNT(DISTINCT mac_address) FROM identificacao_terminais")), 3);
    EXPECT_EQ(Contar(loja->Param(), QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")), 3);
    const QString versao = Arquivo(estacoes.at(0)->Caminho(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/version.upd")));

    // Verbose enough to show every command line Ansible runs on the hosts: no password in any.
    const TRodada segunda = Rodar(hosts, {QStringLiteral("-vvv")});
    const std::string relato2 = segunda.Saida.toStdString();
    EXPECT_TRUE(segunda.Saida.contains(QStringLiteral("EXEC /bin/sh -c"))) << "the verbose run shows its command lines\n"
                                                                           << relato2;
    for (int i = 1; i <= 3; ++i) {
        const QString host = QStringLiteral("caixa%1").arg(i);
        SCOPED_TRACE(host.toStdString());
        EXPECT_EQ(segunda.Recap.value(host).Changed, 0) << relato2;
        EXPECT_EQ(segunda.Recap.value(host).Failed, 0) << relato2;
    }
    EXPECT_TRUE(segunda.Saida.contains(QStringLiteral("O terminal está atualizado."))) << relato2;
    EXPECT_EQ(segunda.Recap.value(QStringLiteral("senha-errada")).Failed, 1) << relato2;
    conferirSegredos(segunda);
    EXPECT_EQ(Contar(loja->Param(), QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")), 3) << "nothing reinstalled";
    EXPECT_EQ(Arquivo(estacoes.at(0)->Caminho(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/version.upd"))), versao);
}

// The playbook passes ansible-lint's production profile (when ansible-lint is installed; it
// is offline: nothing is fetched).
TEST(PlaybookLint, AnsibleLintPasses)
{
    const QString lint = QStandardPaths::findExecutable(QStringLiteral("ansible-lint"));
    if (lint.isEmpty())
        CANNOT_RUN_HERE("ansible-lint is not installed (scripts/install-deps installs it)");
    // A copy in a folder of its own: the linter keeps caches beside what it reads.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QFile::copy(KPlaybook, pasta.filePath(QStringLiteral("instalar-terminais.yml"))));
    const TRodada r = Executar(lint, {QStringLiteral("--nocolor"), QStringLiteral("--offline"), QStringLiteral("--profile"),
                                      QStringLiteral("production"), QStringLiteral("instalar-terminais.yml")},
                               pasta.path(),
                               // Where Debian's ansible keeps its collections: without it the linter cannot
                               // check the options given to ansible.windows modules.
                               {{QStringLiteral("ANSIBLE_COLLECTIONS_PATH"), QStringLiteral("/usr/lib/python3/dist-packages")}});
    EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString();
    // The linter's own count: Python's interpreter warnings that it logs now and then as
    // "WARNING <unknown>:1: SyntaxWarning" are no finding of the playbook's.
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("production profile: 0 failure(s), 0 warning(s)"))) << r.Saida.toStdString();
}

}  // namespace
