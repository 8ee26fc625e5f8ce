// The message hook: boxes when the user-interface library installed them, the log otherwise;
// and the tests' own scripted boxes.
#include "Service.Messages.h"

#include "Helper.Configuracao.h"
#include "LogTestSupport.h"
#include "MensagensRoteiro.h"

#include <gtest/gtest.h>

namespace {

class RecordingHook : public IMessagesHook {
public:
    bool Confirm(const QString& Value, bool DefaultYes) override
    {
        Shown << QStringLiteral("Confirm %1 %2").arg(Value).arg(DefaultYes);
        return Answer;
    }
    void Error(const QString& Value) override { Shown << QStringLiteral("Error ") + Value; }
    void Info(const QString& Value) override { Shown << QStringLiteral("Info ") + Value; }
    void Warning(const QString& Value) override { Shown << QStringLiteral("Warning ") + Value; }

    bool Answer = true;
    QStringList Shown;
};

class MessagesTest : public logtest::ProgramFolderTest {
protected:
    MessagesTest()
    {
        Fake().commandLine += QStringLiteral(" <Log>");
        TConfiguracao::ResetCache();
    }
    ~MessagesTest() override
    {
        Messages::SetHook(nullptr);
        TConfiguracao::ResetCache();
    }
    QStringList Log() const { return logtest::ReadLines(ProgramDir() + QStringLiteral("Log.txt")); }
};

TEST_F(MessagesTest, HookShowsEveryBox)
{
    auto hook = std::make_shared<RecordingHook>();
    EXPECT_EQ(Messages::SetHook(hook), nullptr);
    EXPECT_TRUE(Messages::Confirm(QStringLiteral("Sair?"), false));
    hook->Answer = false;
    EXPECT_FALSE(Messages::Confirm(QStringLiteral("Sair?")));
    Messages::Error(QStringLiteral("e"));
    Messages::Info(QStringLiteral("i"));
    Messages::Warning(QStringLiteral("w"));
    EXPECT_EQ(hook->Shown, (QStringList{QStringLiteral("Confirm Sair? 0"), QStringLiteral("Confirm Sair? 1"),
                                        QStringLiteral("Error e"), QStringLiteral("Info i"), QStringLiteral("Warning w")}));
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_EQ(Messages::SetHook(nullptr), hook);
}

TEST_F(MessagesTest, WithoutHookNoticesAreLoggedAndConfirmAnswersNo)
{
    EXPECT_FALSE(Messages::Confirm(QStringLiteral("Continuar?"), true));
    Messages::Warning(QStringLiteral("Atenção ao pacote"));
    Messages::Error(QStringLiteral("Falhou"));
    Messages::Info(QStringLiteral("Pronto"));
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Messages.Confirm: Continuar?"),
                                  QStringLiteral("Messages.Warning: Atenção ao pacote"),
                                  QStringLiteral("Messages.Error: Falhou"), QStringLiteral("Messages.Info: Pronto")}));
}

TEST(MensagensRoteiro, AnswerFromTheQueueThenTheirDefault)
{
    TMensagensRoteiro roteiro;
    roteiro.ProximaResposta(false);
    roteiro.ProximaResposta(true);
    EXPECT_FALSE(roteiro.Confirm(QStringLiteral("a"), true));
    EXPECT_TRUE(roteiro.Confirm(QStringLiteral("b"), false));
    EXPECT_TRUE(roteiro.Confirm(QStringLiteral("c"), true));
    EXPECT_FALSE(roteiro.Confirm(QStringLiteral("d"), false));
    roteiro.Warning(QStringLiteral("e"));
    EXPECT_EQ(roteiro.Textos(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                             QStringLiteral("d"), QStringLiteral("e")}));
    EXPECT_EQ(roteiro.Exibidas().first(), (TMensagemExibida{TTipoMensagem::tmConfirm, QStringLiteral("a"), true}));
    EXPECT_EQ(roteiro.Exibidas().last(), (TMensagemExibida{TTipoMensagem::tmWarning, QStringLiteral("e"), false}));
    roteiro.LimparExibidas();
    EXPECT_TRUE(roteiro.Exibidas().isEmpty());
}

}  // namespace
