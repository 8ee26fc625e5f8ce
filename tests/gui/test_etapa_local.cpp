// The install-location step: the drives offered, the drive preselected from the driver's
// folder, the terminal kinds, and the folder check with its creation on request.
#include "EtapaLocalTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

using E = TEtapaInstalacao;
using platform::DriveKind;

TEST_F(EtapaLocal, OffersTheFixedDrivesOnlyAndSelectsTheFirst)
{
    const QString c = Unidade(QLatin1Char('C'));
    Unidade(QLatin1Char('D'), DriveKind::CdRom);
    const QString e = Unidade(QLatin1Char('E'));
    Unidade(QLatin1Char('F'), DriveKind::Remote);
    Unidade(QLatin1Char('G'), DriveKind::Removable);
    Unidade(QLatin1Char('R'), DriveKind::RamDisk);
    auto& view = Abrir();
    EXPECT_EQ(Principal().LabelTitulo->text(), QStringLiteral("Passo 4 de 6 - Informações adicionais"));
    EXPECT_EQ(Itens(view.ComboLocal), (QStringList{c, e}));
    EXPECT_EQ(view.ComboLocal->currentText(), c);
    EXPECT_EQ(view.LabelLocal->text(), PastaSistemaEm(c));
    EXPECT_EQ(view.Local(), PastaSistemaEm(c));
    EXPECT_EQ(view.Atalhos().ToByte(), 7);
    EXPECT_TRUE(Principal().ButtonProximo->isEnabled()) << "the step enables it when shown";

    view.ComboLocal->setCurrentIndex(1);
    EXPECT_EQ(view.Local(), PastaSistemaEm(e));
}

TEST_F(EtapaLocal, WindowsDriveRootsGiveWindowsFolders)
{
    Fake().drives = {{QLatin1Char('C'), DriveKind::Fixed, QStringLiteral("C:\\")},
                     {QLatin1Char('E'), DriveKind::Fixed, QStringLiteral("E:\\")}};
    auto& view = Abrir(QStringLiteral("E:\\SistemaVOQ\\"));
    EXPECT_EQ(view.ComboLocal->currentText(), QStringLiteral("E:\\"));
    EXPECT_EQ(view.Local(), QStringLiteral("E:\\SistemaVOQ\\"));
}

TEST_F(EtapaLocal, PreselectsTheDriveOfThePreviousFolder)
{
    Unidade(QLatin1Char('C'));
    const QString e = Unidade(QLatin1Char('E'));
    auto& view = Abrir(e + QStringLiteral("SistemaVOQ/"));
    EXPECT_EQ(view.ComboLocal->currentText(), e);
    EXPECT_EQ(view.LabelLocal->text(), PastaSistemaEm(e));
}

TEST_F(EtapaLocal, PreviousFolderOnADriveNoLongerListedSelectsNothing)
{
    Unidade(QLatin1Char('C'));
    auto& view = Abrir(FTemp.filePath(QStringLiteral("sumiu/SistemaVOQ/")));
    EXPECT_EQ(view.ComboLocal->currentIndex(), -1);
    EXPECT_TRUE(view.LabelLocal->text().isEmpty());
    EXPECT_FALSE(Principal().ButtonProximo->isEnabled());
    EXPECT_EQ(view.Atalhos().ToByte(), 7) << "whatever the user did";
}

TEST_F(EtapaLocal, ArrivingWithADriveSelectedEnablesNext)
{
    // The driver arrives here by the retry of the conclusion: it sets "  Próximo passo" from
    // the step once the step is shown.
    const struct {
        const char* Nome;
        const char* Pasta;  // the driver's folder, under the test's drives
        bool Habilitado;
    } casos[] = {
        {"no folder yet: the first drive", "", true},
        {"the folder's drive is listed", "drives/E/SistemaVOQ/", true},
        {"the folder's drive is gone", "sumiu/SistemaVOQ/", false},
    };
    Unidade(QLatin1Char('C'));
    Unidade(QLatin1Char('E'));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        auto& janela = CriarPrincipal();
        janela.FServidor = ServidorExemplo();
        janela.FLocal = *caso.Pasta ? FTemp.filePath(QString::fromUtf8(caso.Pasta)) : QString();
        janela.FErros = {{QStringLiteral("Erro"), QStringLiteral("Motivo"), QString()}};
        IrPara(E::eiEtapa6_Feedback);
        janela.SolicitarNovaTentativa();
        auto* view = ViewAtual<TViewEtapaInfoAdicional>(janela);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ComboLocal->currentIndex() >= 0, caso.Habilitado);
        EXPECT_EQ(janela.ButtonProximo->isEnabled(), caso.Habilitado);
    }
}

TEST_F(EtapaLocal, WithoutFixedDrivesOffersCUnselected)
{
    Unidade(QLatin1Char('D'), DriveKind::CdRom);
    auto& view = Abrir();
    EXPECT_EQ(Itens(view.ComboLocal), QStringList{QStringLiteral("C:\\")});
    EXPECT_EQ(view.ComboLocal->currentIndex(), -1);
    EXPECT_FALSE(Principal().ButtonProximo->isEnabled());

    Principal().ButtonProximo->setEnabled(true);
    Principal().ButtonProximo->click();
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Informe o local da instalação.")});
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa4_InformacoesAdicionais);
}

TEST_F(EtapaLocal, ExistingFolderGoesOnWithoutAQuestion)
{
    const QString c = Unidade(QLatin1Char('C'));
    QDir().mkpath(c + QStringLiteral("SistemaVOQ"));
    auto& view = Abrir();
    EXPECT_TRUE(view.Prosseguir());
    EXPECT_TRUE(Mensagens().Exibidas().isEmpty());
}

TEST_F(EtapaLocal, MissingFolderIsCreatedWhenTheUserAgrees)
{
    const QString c = Unidade(QLatin1Char('C'));
    auto& view = Abrir();
    Mensagens().ProximaResposta(true);
    Principal().ButtonProximo->click();
    EXPECT_EQ(Mensagens().Exibidas(),
              (QList<TMensagemExibida>{
                  {TTipoMensagem::tmConfirm, QStringLiteral("O diretório informado não existe, deseja criá-lo?"), true}}));
    EXPECT_TRUE(QFileInfo(c + QStringLiteral("SistemaVOQ")).isDir());
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa5_Configuracao);
    EXPECT_EQ(Principal().FLocal, PastaSistemaEm(c));
    (void)view;
}

TEST_F(EtapaLocal, MissingFolderDeclinedStaysWithoutCreatingIt)
{
    const QString c = Unidade(QLatin1Char('C'));
    auto& view = Abrir();
    Mensagens().ProximaResposta(false);
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_EQ(Mensagens().Exibidas().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(c + QStringLiteral("SistemaVOQ")));
    EXPECT_EQ(QApplication::focusWidget(), view.ComboLocal);
}

TEST_F(EtapaLocal, FolderThatCannotBeCreatedIsReported)
{
    // A drive that is not ready: its root does not exist.
    const QString raiz = FTemp.filePath(QStringLiteral("nao-pronta")) + QLatin1Char('/');
    Fake().drives.append({QLatin1Char('H'), DriveKind::Fixed, raiz});
    auto& view = Abrir();
    Mensagens().ProximaResposta(true);
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_EQ(Mensagens().Textos(),
              (QStringList{QStringLiteral("O diretório informado não existe, deseja criá-lo?"),
                           QStringLiteral("Não foi possível criar o caminho especificado. Verifique se há permissões na pasta.")}));
    EXPECT_FALSE(QFileInfo::exists(raiz));
}

}  // namespace
