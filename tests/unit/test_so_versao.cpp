// The Windows version gate.
#include "FakePlatform.h"
#include "QtPrinters.h"
#include "Helper.SistemaOperacionalObsoleto.h"

#include <gtest/gtest.h>

namespace {

using H = TSistemaOperacionalObsoletoHelper;

struct VersionCase {
    int platformId, major, minor;
    TSOVersao expected;
    const char* name;
    bool accepted;
};

const VersionCase kCases[] = {
    {0, 3, 10, TSOVersao::soWin32s, "Win32s", false},
    {1, 4, 0, TSOVersao::soWin95, "Windows 95", false},
    {1, 4, 10, TSOVersao::soWin98, "Windows 98", false},
    {1, 4, 90, TSOVersao::soWinME, "Windows ME", false},
    {2, 3, 51, TSOVersao::soWinNT3, "Windows NT 3", false},
    {2, 4, 0, TSOVersao::soWinNT4, "Windows NT 4.0", false},
    {2, 5, 0, TSOVersao::soWin2000, "Windows 2000", false},
    {2, 5, 1, TSOVersao::soWinXP, "Windows XP", false},
    {2, 5, 2, TSOVersao::soWinServer2003_XP64Pro, "Windows Server 2003, 2003 R2 ou XP Professional x64", false},
    {2, 6, 0, TSOVersao::soWinVista, "Windows Vista", false},  // also Server 2008
    {2, 6, 1, TSOVersao::soWin7, "Windows 7", true},           // also Server 2008 R2
    {2, 6, 2, TSOVersao::soWin8, "Windows 8", true},
    {2, 6, 3, TSOVersao::soWin8_1, "Windows 8.1", true},
    {2, 10, 0, TSOVersao::soWin10, "Windows 10", true},        // also Windows 11
    {2, 6, 4, TSOVersao::soWinUnknown, "Unknown", true},
    {2, 11, 0, TSOVersao::soWinUnknown, "Unknown", true},
    {2, 10, 1, TSOVersao::soWinUnknown, "Unknown", true},
    {2, 5, 3, TSOVersao::soWinUnknown, "Unknown", true},
    {2, 7, 0, TSOVersao::soWinUnknown, "Unknown", true},
    {3, 10, 0, TSOVersao::soWinUnknown, "Unknown", true},
};

TEST(SOVersaoTest, MapsPlatformMajorAndMinor)
{
    for (const VersionCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.platformId << " " << c.major << "." << c.minor);
        EXPECT_EQ(SOVersaoFrom(c.platformId, c.major, c.minor), c.expected);
        EXPECT_EQ(H::SOVersaoToString(c.expected), QString::fromUtf8(c.name));
        EXPECT_EQ(SO_OBSOLETOS.Contains(c.expected), !c.accepted);
    }
}

TEST(SOVersaoTest, ValuesAndTheRefusedSetAreFixed)
{
    EXPECT_EQ(sizeof(TSOVersao), 1u);
    EXPECT_EQ(static_cast<int>(TSOVersao::soWinUnknown), 0);
    EXPECT_EQ(static_cast<int>(TSOVersao::soWinVista), 10);
    EXPECT_EQ(static_cast<int>(TSOVersao::soWin10), 14);
    for (int v = 0; v <= 14; ++v)
        EXPECT_EQ(SO_OBSOLETOS.Contains(static_cast<TSOVersao>(v)), v >= 1 && v <= 10) << v;
}

TEST(SOVersaoTest, Message)
{
    EXPECT_EQ(H::MontarMensagemObsoleto(QStringLiteral("Windows XP")),
              QStringLiteral("Não será possível prosseguir com a instalação neste computador. "
                             "O instalador de terminais não é compatível com Windows XP."));
}

class VerificarTest : public ::testing::Test {
protected:
    void TearDown() override { H::SetExibirHook({}); }
};

TEST_F(VerificarTest, AcceptsWithoutDialogAndRefusesWithIt)
{
    QStringList shown;
    H::SetExibirHook([&shown](const QString& mensagem) {
        shown << mensagem;
        return false;
    });
    for (const VersionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<FakePlatform>();
        fake->version = {c.platformId, c.major, c.minor};
        ScopedPlatform scope(std::move(fake));
        shown.clear();
        EXPECT_EQ(H::GetSOVersao(), c.expected);
        EXPECT_EQ(H::VerificarSistemaOperacional(), c.accepted);
        if (c.accepted)
            EXPECT_TRUE(shown.isEmpty());
        else
            EXPECT_EQ(shown, QStringList{H::MontarMensagemObsoleto(QString::fromUtf8(c.name))});
    }
}

TEST_F(VerificarTest, TheDialogsResultIsTheAnswerAndNoDialogMeansRefused)
{
    auto fake = std::make_unique<FakePlatform>();
    fake->version = {2, 6, 0};  // Windows Server 2008 reports Vista's numbers
    ScopedPlatform scope(std::move(fake));

    EXPECT_FALSE(H::VerificarSistemaOperacional()) << "no dialog installed";
    H::SetExibirHook([](const QString&) { return true; });
    EXPECT_TRUE(H::VerificarSistemaOperacional());
}

}  // namespace
