// The server list: first selection, repeated selection, keyboard moves, card colours.
#include "GuiTestSupport.h"

#include "View.Estilo.h"
#include "View.Frame.Servidores.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

struct Chamada {
    int Index;
    QString Database;
};

class FrameServidores : public TesteGui {
protected:
    QList<TServidor> TresServidores()
    {
        QList<TServidor> lista;
        for (const char* nome : {"loja_a", "loja_b", "loja_c"}) {
            TServidor s = ServidorExemplo();
            s.Database = QString::fromLatin1(nome);
            lista << s;
        }
        return lista;
    }

    TViewFrameServidores* Criar(const QList<TServidor>& Servidores)
    {
        FJanela = std::make_unique<QWidget>();
        FJanela->resize(520, 300);
        auto* frame = new TViewFrameServidores(FJanela.get(), Servidores, true,
                                               [this](int Index, TServidor& Servidor) {
                                                   Chamadas.append({Index, Servidor.Database});
                                               });
        frame->resize(frame->sizeHint());
        FJanela->show();
        return frame;
    }

    QList<Chamada> Chamadas;
    std::unique_ptr<QWidget> FJanela;
};

TEST_F(FrameServidores, FirstServerIsSelectedAtOnceAndTheHandlerHearsOfItOnce)
{
    auto* frame = Criar(TresServidores());
    ASSERT_EQ(Chamadas.size(), 1);
    EXPECT_EQ(Chamadas[0].Index, 0);
    EXPECT_EQ(Chamadas[0].Database, QStringLiteral("loja_a"));
    EXPECT_EQ(frame->ServidorIndex(), 0);
}

TEST_F(FrameServidores, EmptyListSelectsNothingAndCallsNoHandler)
{
    auto* frame = Criar({});
    EXPECT_TRUE(Chamadas.isEmpty());
    EXPECT_EQ(frame->ServidorIndex(), -1);
}

TEST_F(FrameServidores, SpaceAndEnterSelectTheSameCardAgain)
{
    auto* frame = Criar(TresServidores());
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_Space);
    QTest::keyClick(frame, Qt::Key_Return);
    ASSERT_EQ(Chamadas.size(), 3);
    EXPECT_EQ(Chamadas[1].Index, 0);
    EXPECT_EQ(Chamadas[2].Index, 0);
}

TEST_F(FrameServidores, ArrowKeysAndClicksSelectOtherCards)
{
    auto* frame = Criar(TresServidores());
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_Down);
    EXPECT_EQ(frame->ServidorIndex(), 1);
    EXPECT_EQ(Chamadas.last().Database, QStringLiteral("loja_b"));
    QTest::mouseClick(frame, Qt::LeftButton, {}, frame->GetPanelBounds(2).center());
    EXPECT_EQ(frame->ServidorIndex(), 2);
    EXPECT_EQ(Chamadas.last().Database, QStringLiteral("loja_c"));
}

// A longer list handed in place, as a search that goes on does: the selection stays on its
// server, silently; a list without it, or a list that had nothing, selects its first server.
TEST_F(FrameServidores, ALongerListKeepsTheSelectedServer)
{
    const QList<TServidor> tres = TresServidores();
    auto* frame = Criar(tres.mid(1, 1));  // loja_b
    frame->SetServidores(tres);
    EXPECT_EQ(frame->ServidorIndex(), 1);
    EXPECT_EQ(frame->Atual(), 1);
    EXPECT_EQ(frame->Servidores().size(), 3);
    EXPECT_GE(frame->minimumHeight(), 3 * frame->GetPanelBounds(0).height()) << "room for every card";
    EXPECT_EQ(Chamadas.size(), 1) << "the owner heard of a selection nobody made";

    frame->SetServidores(tres.mid(2, 1));  // loja_b gone
    EXPECT_EQ(frame->ServidorIndex(), 0);
    ASSERT_EQ(Chamadas.size(), 2);
    EXPECT_EQ(Chamadas.last().Database, QStringLiteral("loja_c"));

    auto* vazio = Criar({});
    vazio->SetServidores(tres);
    EXPECT_EQ(vazio->ServidorIndex(), 0);
    EXPECT_EQ(Chamadas.last().Database, QStringLiteral("loja_a"));
}

TEST_F(FrameServidores, UpAndDownScrollTheCurrentCardIntoView)
{
    QList<TServidor> servidores;
    for (int i = 0; i < 10; ++i) {
        TServidor s = ServidorExemplo();
        s.Database = QStringLiteral("loja_%1").arg(i);
        servidores << s;
    }
    QWidget janela;
    janela.resize(560, 200);
    auto* scroll = new QScrollArea(&janela);
    scroll->setGeometry(0, 0, 560, 200);  // room for two cards and a half
    auto* frame = new TViewFrameServidores(nullptr, servidores, true, {});
    AddFrame(scroll, frame);
    janela.show();
    frame->setFocus();
    const auto atualVisivel = [&] {
        const QRect cartao = frame->GetPanelBounds(frame->Atual());
        const QRect naTela(frame->mapTo(scroll->viewport(), cartao.topLeft()), cartao.size());
        return scroll->viewport()->rect().contains(naTela);
    };
    const struct {
        Qt::Key Tecla;
        int Vezes;
        int Atual;
    } passos[] = {{Qt::Key_Down, 9, 9}, {Qt::Key_Up, 9, 0}, {Qt::Key_Down, 5, 5}, {Qt::Key_Up, 1, 4}};
    for (const auto& passo : passos) {
        for (int i = 0; i < passo.Vezes; ++i) {
            QTest::keyClick(frame, passo.Tecla);
            EXPECT_TRUE(atualVisivel()) << "card " << frame->Atual() << " with the bar at "
                                        << scroll->verticalScrollBar()->value();
        }
        EXPECT_EQ(frame->Atual(), passo.Atual);
    }
}

TEST_F(FrameServidores, CardColoursFollowPointerSelectionAndButton)
{
    auto* frame = Criar(TresServidores());
    frame->clearFocus();
    EXPECT_EQ(frame->CorCartao(0), QColor(234, 244, 255));  // selected, no focus
    EXPECT_EQ(frame->CorCartao(1), QColor(242, 242, 242));  // normal
    QTest::mouseMove(frame, frame->GetPanelBounds(1).center());
    EXPECT_EQ(frame->CorCartao(1), QColor(230, 230, 230));  // hot
    QTest::mouseMove(frame, frame->GetPanelBounds(0).center());
    EXPECT_EQ(frame->CorCartao(0), QColor(152, 190, 254));  // hot and selected
    QTest::mousePress(frame, Qt::LeftButton, {}, frame->GetPanelBounds(0).center());
    EXPECT_EQ(frame->CorCartao(0), QColor(192, 192, 192));  // pressed
    QTest::mouseRelease(frame, Qt::LeftButton, {}, frame->GetPanelBounds(0).center());
    EXPECT_EQ(frame->BordaCartao(0).color(), Estilo::CorLink());
    EXPECT_EQ(frame->BordaCartao(0).style(), Qt::SolidLine);
    EXPECT_EQ(frame->BordaCartao(1).style(), Qt::NoPen);
}

TEST_F(FrameServidores, ContainerHelpersPlaceFocusAndRemoveTheFrame)
{
    QWidget janela;
    auto* scroll = new QScrollArea(&janela);
    FocusServidorControl(scroll);  // nothing in it: nothing happens
    auto* frame = new TViewFrameServidores(nullptr, TresServidores(), true, {});
    QPointer<TViewFrameServidores> guarda(frame);
    AddFrame(scroll, frame);
    EXPECT_EQ(scroll->widget(), frame);
    RemoveAllControls(scroll);
    EXPECT_TRUE(guarda.isNull());
    EXPECT_EQ(scroll->widget(), nullptr);
}

}  // namespace
