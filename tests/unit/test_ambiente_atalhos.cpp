// The shortcut task when the system refuses to save shortcuts: every shortcut is still tried,
// and each refusal is a failure record of its own.
#include "FakeCommandLineTest.h"
#include "Helper.Constantes.h"
#include "QtPrinters.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Contexto.h"

#include <gtest/gtest.h>

namespace {

using AmbienteAtalhos = FakeCommandLineTest;
using Types::Servidores::TTipoServidor;

TEST_F(AmbienteAtalhos, ShortcutsTheSystemRefusesAreEachRecordedAndAllAreTried)
{
    FakePlatform& fake = Start(QStringLiteral("\"C:\\Instalador\\instalador.exe\""),
                               QStringLiteral("C:\\Users\\caixa\\Desktop\\"));
    fake.actionsSucceed = false;
    TAmbienteParametros parametros;
    parametros.Servidor.Tipo = TTipoServidor::tsLoja;
    parametros.Local = QStringLiteral("C:\\SistemaVOQ\\");
    TContextoAmbiente contexto(parametros, nullptr, nullptr);

    TAmbienteAtalhos::CriarAtalhos(contexto);

    QStringList tentados;
    for (const platform::ShellLinkRequest& pedido : fake.links)
        tentados << pedido.linkPath;
    const QString desktop = QStringLiteral("C:\\Users\\caixa\\Desktop\\");
    EXPECT_EQ(tentados, (QStringList{desktop + QStringLiteral("Balcão.lnk"), desktop + QStringLiteral("Caixa.lnk"),
                                     desktop + QStringLiteral("VendasNFe.lnk"), desktop + QStringLiteral("SistemaVOQ.lnk")}));
    const TErrosInstalacao erros = contexto.Erros();
    ASSERT_EQ(erros.size(), 4);
    const QStringList nomes{QStringLiteral("Balcão"), QStringLiteral("Caixa"), QStringLiteral("VendasNFe"),
                            QStringLiteral("SistemaVOQ")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(erros.at(i).Titulo, QStringLiteral("Erro ao criar o atalho \"%1\"").arg(nomes.at(i)));
        EXPECT_EQ(erros.at(i).Descricao,
                  QStringLiteral("Ocorreu uma falha ao criar o atalho \"%1\" no Desktop. Motivo: Cannot create file \"%2\". "
                                 "The system did not save the shortcut. Verifique se o usuário possui as permissões "
                                 "necessárias ou consulte o artigo no link abaixo.")
                      .arg(nomes.at(i), tentados.at(i)));
        EXPECT_EQ(erros.at(i).LinkArtigo, TConstantesVoqClass::GetUrlDicaVesk());
    }
}

}  // namespace
