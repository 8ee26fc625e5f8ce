#include "WizardWine.h"

#include "InstalacaoE2eSupport.h"
#include "Service.Server.h"
#include "View.CartaoServidor.h"

#include <QDir>
#include <QRegularExpression>

using namespace e2e;

namespace {

const QString kPrincipal = QStringLiteral("TViewPrincipal");
const QString kProximo = QStringLiteral("ButtonProximo");

// The wizard's window once its view of this object name shows, with the "  Próximo passo"
// button enabled when asked.
std::optional<Janela> AguardarPasso(ProgramaWine& programa, const QString& view, bool proximoAtivo = false,
                                    const QString& widget = {})
{
    const auto tela = programa.Aguardar([&](const Tela& t) {
        const auto janela = t.De(kPrincipal);
        return janela && janela->Widget(view) && (!proximoAtivo || janela->BotoesAtivos.contains(QStringLiteral("  Próximo passo"))) &&
               (widget.isEmpty() || janela->Widget(widget));
    });
    if (!tela)
        return std::nullopt;
    return tela->De(kPrincipal);
}

// Where the wizard lists this schema's card: the servers of the fixture host in the order the
// program sorts them (by address, then by schema).
int PosicaoDoCartao(const QString& schema)
{
    TServidores servidores = ServerService::GetAllIp(TestDatabase::Servidor(), TestDatabase::RootUser(), TestDatabase::RootPassword());
    ServerService::Sort(servidores);
    for (int i = 0; i < servidores.size(); ++i)
        if (servidores.at(i).Database == schema)
            return i;
    return -1;
}

// A click on the list's first card (which gives the list the focus), the arrow down to the
// schema's card, which the list scrolls into view, and Space, which selects it.
void EscolherCartao(ProgramaWine& programa, const Janela& janela, const QString& schema)
{
    const int posicao = PosicaoDoCartao(schema);
    ASSERT_GE(posicao, 0) << schema.toStdString() << " is no server of the fixture host";
    const auto lista = janela.Widget(QStringLiteral("TViewFrameServidores"));
    ASSERT_TRUE(lista.has_value()) << "no server list on the step";
    const QPoint primeiro = lista->Retangulo.topLeft() + QPoint(TViewCartaoServidor::Largura / 2, TViewCartaoServidor::Altura / 2);
    ASSERT_TRUE(programa.Clicar(kPrincipal, primeiro));
    for (int i = 0; i < posicao; ++i)
        ASSERT_TRUE(programa.Tecla(Qt::Key_Down, {}, kPrincipal));
    ASSERT_TRUE(programa.Tecla(Qt::Key_Space, QStringLiteral(" "), kPrincipal));
}

}  // namespace

void PercorrerAssistente(ProgramaWine& programa, const QString& schema, const TVisitaPasso& visita)
{
    auto inicial = AguardarPasso(programa, QStringLiteral("ViewEtapaInicial"));
    ASSERT_TRUE(inicial) << programa.Relato();
    EXPECT_TRUE(inicial->Textos.contains(QStringLiteral("Olá, seja bem-vindo ao assistente de instalação de terminais")));
    visita(QStringLiteral("01-inicial"), *inicial);
    ASSERT_TRUE(programa.ClicarEm(*inicial, QStringLiteral("LabelAvancado")));
    inicial = AguardarPasso(programa, QStringLiteral("ViewEtapaInicial"), true);
    ASSERT_TRUE(inicial) << "the tile's click did not enable the next step\n" << programa.Relato();
    ASSERT_TRUE(programa.ClicarEm(*inicial, kProximo));

    auto servidor = AguardarPasso(programa, QStringLiteral("ViewEtapaServidoresAvancado"));
    ASSERT_TRUE(servidor) << programa.Relato();
    EXPECT_TRUE(servidor->Textos.contains(QStringLiteral("Passo 1 de 5 - Informe os dados do servidor")));
    ASSERT_TRUE(programa.ClicarEm(*servidor, QStringLiteral("EditHost")));
    ASSERT_TRUE(programa.Digitar(TestDatabase::Servidor(), kPrincipal));
    ASSERT_TRUE(programa.ClicarEm(*servidor, QStringLiteral("ButtonPesquisar")));
    servidor = AguardarPasso(programa, QStringLiteral("ViewEtapaServidoresAvancado"), false, QStringLiteral("TViewFrameServidores"));
    ASSERT_TRUE(servidor) << "the search found no server\n" << programa.Relato();
    visita(QStringLiteral("02-servidor"), *servidor);
    ASSERT_NO_FATAL_FAILURE(EscolherCartao(programa, *servidor, schema));
    servidor = AguardarPasso(programa, QStringLiteral("ViewEtapaServidoresAvancado"), true);
    ASSERT_TRUE(servidor) << "the card's click did not enable the next step\n" << programa.Relato();
    ASSERT_TRUE(programa.ClicarEm(*servidor, kProximo));

    const auto tipo = AguardarPasso(programa, QStringLiteral("ViewEtapaSelTipoUsuario"), true);
    ASSERT_TRUE(tipo) << programa.Relato();
    visita(QStringLiteral("03-tipo-de-usuario"), *tipo);
    ASSERT_TRUE(programa.ClicarEm(*tipo, kProximo));

    const auto login = AguardarPasso(programa, QStringLiteral("ViewEtapaAutenticacao"));
    ASSERT_TRUE(login) << programa.Relato();
    ASSERT_TRUE(programa.ClicarEm(*login, QStringLiteral("EditUsuario")));
    ASSERT_TRUE(programa.Digitar(QStringLiteral("2"), kPrincipal));
    ASSERT_TRUE(programa.ClicarEm(*login, QStringLiteral("EditSenha")));
    ASSERT_TRUE(programa.Digitar(QStringLiteral("caixa123"), kPrincipal));
    const auto preenchido = AguardarPasso(programa, QStringLiteral("ViewEtapaAutenticacao"), true);
    ASSERT_TRUE(preenchido) << programa.Relato();
    visita(QStringLiteral("04-autenticacao"), *preenchido);
    ASSERT_TRUE(programa.ClicarEm(*preenchido, kProximo));

    const auto local = AguardarPasso(programa, QStringLiteral("ViewEtapaInfoAdicional"), true);
    ASSERT_TRUE(local) << programa.Relato();
    EXPECT_TRUE(local->Textos.contains(QStringLiteral("C:\\SistemaVOQ\\"))) << local->Textos.join(QLatin1Char('|')).toStdString();
    visita(QStringLiteral("05-local-de-instalacao"), *local);
    ASSERT_TRUE(programa.ClicarEm(*local, kProximo));
    // Without an install folder the step offers to create it; the build starts either way.
    const auto seguinte = programa.Aguardar([](const Tela& t) {
        const auto janela = t.De(kPrincipal);
        return t.De(QStringLiteral("QMessageBox")) ||
               (janela && (janela->Widget(QStringLiteral("ViewEtapaConfiguracao")) || janela->Widget(QStringLiteral("ViewEtapaConclusao"))));
    });
    ASSERT_TRUE(seguinte) << programa.Relato();
    if (const auto caixa = seguinte->De(QStringLiteral("QMessageBox"))) {
        EXPECT_TRUE(caixa->Textos.contains(QStringLiteral("O diretório informado não existe, deseja criá-lo?")))
            << caixa->Textos.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(programa.ClicarEm(*caixa, QStringLiteral("Sim")));
    }

    const auto comFalhas = AguardarPasso(programa, QStringLiteral("ViewEtapaConclusao"));
    ASSERT_TRUE(comFalhas) << programa.Relato();
    // The fixture's grFingerX.dll and midas.dll are no PE files: Windows' regsvr32 cannot load
    // them and ends with 3, which the installer waits for and reports. Those two failures, and
    // only they, are the build's outcome; the failures' list says so.
    ASSERT_TRUE(comFalhas->Widget(QStringLiteral("LabelDetalhes"))) << programa.Relato();
    ASSERT_TRUE(programa.ClicarEm(*comFalhas, QStringLiteral("LabelDetalhes")));
    const auto falhas = programa.Aguardar([](const Tela& t) {
        const auto janela = t.De(kPrincipal);
        return janela && janela->Widget(QStringLiteral("ViewErrosInstalacao"));
    });
    ASSERT_TRUE(falhas) << programa.Relato();
    const QStringList textos = falhas->De(kPrincipal)->Textos;
    EXPECT_EQ(textos.filter(QRegularExpression(QStringLiteral("^Erro "))),
              (QStringList{QStringLiteral("Erro ao registrar a DLL grFinger.dll"), QStringLiteral("Erro ao registrar a DLL midas.dll")}))
        << falhas->Descricao().toStdString();
    EXPECT_EQ(textos.filter(QStringLiteral("O regsvr32 terminou com o código 3 ao registrar")).size(), 2)
        << falhas->Descricao().toStdString();
    ASSERT_TRUE(programa.ClicarEm(*falhas->De(kPrincipal), QStringLiteral("Voltar para tela de conclusão")));
    const auto conclusao = AguardarPasso(programa, QStringLiteral("ViewEtapaConclusao"));
    ASSERT_TRUE(conclusao) << programa.Relato();
    EXPECT_TRUE(conclusao->Textos.contains(QStringLiteral("Passo 6 de 6 - Conclusão")));
    EXPECT_TRUE(conclusao->Textos.contains(QStringLiteral("Usuário responsável pela instalação: 2 - João Caixa")));
    visita(QStringLiteral("06-conclusao"), *conclusao);
    ASSERT_TRUE(programa.ClicarEm(*conclusao, QStringLiteral("ButtonFechar")));
    // Closing asks first, as at every step.
    const auto pergunta = programa.Aguardar([](const Tela& t) { return t.De(QStringLiteral("QMessageBox")).has_value(); });
    ASSERT_TRUE(pergunta) << programa.Relato();
    const auto caixa = pergunta->De(QStringLiteral("QMessageBox"));
    EXPECT_TRUE(caixa->Textos.contains(QStringLiteral("Quer realmente finalizar o assistente?")))
        << caixa->Textos.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(programa.ClicarEm(*caixa, QStringLiteral("Sim")));
    EXPECT_EQ(programa.AguardarFim(), 0) << programa.Relato();
}

void LimparInstalacaoWine()
{
    QDir(PrefixoWine() + QStringLiteral("/drive_c/SistemaVOQ")).removeRecursively();
    QDir desktop(DesktopWineLinux());
    for (const QString& atalho : desktop.entryList(QDir::Files))
        desktop.remove(atalho);
}

qint64 TerminaisNoSchema(const QString& schema)
{
    return Contar(schema, QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais"));
}

void ConferirInstalacaoWine(const QString& schema, qint64 terminaisAntes)
{
    EXPECT_EQ(Arvore(PrefixoWine() + QStringLiteral("/drive_c/SistemaVOQ")), ArquivosDoTerminal());
    EXPECT_EQ(QDir(DesktopWineLinux()).entryList(QDir::Files, QDir::Name), KAtalhos);
    EXPECT_EQ(TerminaisNoSchema(schema), terminaisAntes + 1) << "the terminal's row on " << schema.toStdString();
    const QString conf = Arquivo(PrefixoWine() + QStringLiteral("/drive_c/SistemaVOQ/SistemaVOQ_ret/connection.conf"));
    EXPECT_TRUE(conf.contains(QStringLiteral("Databasename=") + QString::fromLatin1(schema.toUtf8().toHex().toUpper())))
        << conf.toStdString();
}
