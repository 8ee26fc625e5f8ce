// Windows initialisation files: CR LF lines, key=value, names in any letter case, values
// replaced in place, new keys at the end of their section, every other line kept.
#include "UIniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString Path() const { return FTemp.filePath(QStringLiteral("sistema_voq.ini")); }

    void WriteBytes(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadBytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir FTemp;
};

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsCreatedOnFirstWrite)
{
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("ip"), QStringLiteral("local"), QStringLiteral("padrao")),
              QStringLiteral("padrao"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("ip")));
    EXPECT_FALSE(QFile::exists(Path()));

    ini.WriteString(QStringLiteral("connection"), QStringLiteral("DatabaseIP"), QStringLiteral("3132"));
    ini.WriteString(QStringLiteral("connection"), QStringLiteral("Usuario"), QStringLiteral("726F6F74"));
    EXPECT_EQ(ReadBytes(), QByteArray("[connection]\r\nDatabaseIP=3132\r\nUsuario=726F6F74\r\n"));
}

TEST_F(IniFileTest, NamesMatchInAnyLetterCaseAndBlanksAroundAreIgnored)
{
    WriteBytes("[FilialMatriz]\nusa_fislogica = 1\n  CodLogica=7  \n[Venda]\ncor=0x808080\n");
    const TIniFile ini(Path());
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"FilialMatriz", "usa_fislogica", "1"},
        {"filialmatriz", "USA_FISLOGICA", "1"},
        {"FILIALMATRIZ", "codlogica", "7"},
        {"venda", "COR", "0x808080"},
        {"venda", "CodLogica", "<none>"},  // a key of another section
        {"Filial", "CodLogica", "<none>"},  // a section whose name only starts alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QStringLiteral("<none>")),
                  QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("VENDA"), QStringLiteral("cor"), 0), 0x808080);
}

TEST_F(IniFileTest, RewrittenKeyKeepsItsPlaceAndEveryOtherLineStays)
{
    WriteBytes("; configuracao do terminal\r\n"
               "[ip]\r\n"
               "Local=10.0.0.5\r\n"
               "linha sem igual\r\n"
               "database=loja\r\n"
               "\r\n"
               "[FilialMatriz]\r\n"
               "CodLogica=2\r\n"
               "\xE9 acentuado=\xE7\r\n");  // Latin-1 bytes outside the keys we touch
    TIniFile ini(Path());
    ini.WriteString(QStringLiteral("IP"), QStringLiteral("LOCAL"), QStringLiteral("10.0.0.9"));
    ini.WriteString(QStringLiteral("ip"), QStringLiteral("hostname_local"), QStringLiteral("servidor"));
    ini.WriteString(QStringLiteral("filialmatriz"), QStringLiteral("CodFisica"), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("venda"), QStringLiteral("cor"), QStringLiteral("0"));

    EXPECT_EQ(ReadBytes(), QByteArray("; configuracao do terminal\r\n"
                                      "[ip]\r\n"
                                      "Local=10.0.0.9\r\n"
                                      "linha sem igual\r\n"
                                      "database=loja\r\n"
                                      "hostname_local=servidor\r\n"
                                      "\r\n"
                                      "[FilialMatriz]\r\n"
                                      "CodLogica=2\r\n"
                                      "\xE9 acentuado=\xE7\r\n"
                                      "CodFisica=2\r\n"
                                      "[venda]\r\n"
                                      "cor=0\r\n"));
    // What was written reads back through a new reader.
    const TIniFile relido(Path());
    EXPECT_EQ(relido.ReadString(QStringLiteral("ip"), QStringLiteral("local"), {}), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(relido.ReadString(QStringLiteral("FilialMatriz"), QString::fromLatin1("\xE9 acentuado"), {}),
              QString::fromLatin1("\xE7"));
}

TEST_F(IniFileTest, LineEndingsOfAnyKindAreReadAndWrittenAsCrLf)
{
    WriteBytes("[a]\rx=1\n[b]\r\ny=2");  // lone CR, LF, CR LF and no break at the end
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("x"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QStringLiteral("y"), {}), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("b"), QStringLiteral("y"), QStringLiteral("3"));
    EXPECT_EQ(ReadBytes(), QByteArray("[a]\r\nx=1\r\n[b]\r\ny=3\r\n"));
}

TEST_F(IniFileTest, FirstMatchWinsAndQuotesAreTakenOff)
{
    WriteBytes("[s]\r\nk=primeiro\r\nK=segundo\r\nq=\"entre aspas\"\r\n[S]\r\nk=outra secao\r\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), {}), QStringLiteral("primeiro"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("q"), {}), QStringLiteral("entre aspas"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("novo"));
    EXPECT_EQ(ReadBytes(), QByteArray("[s]\r\nk=novo\r\nK=segundo\r\nq=\"entre aspas\"\r\n[S]\r\nk=outra secao\r\n"));
}

TEST_F(IniFileTest, WrittenValueStaysOnOneLine)
{
    TIniFile ini(Path());
    ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("a\r\n[x]\nb=c"));
    EXPECT_EQ(ReadBytes(), QByteArray("[s]\r\nk=a  [x] b=c\r\n"));
    EXPECT_FALSE(TIniFile(Path()).SectionExists(QStringLiteral("x")));
}

TEST_F(IniFileTest, Utf8FileWithByteOrderMarkStaysUtf8)
{
    WriteBytes("\xEF\xBB\xBF[s]\r\nnome=Jo\xC3\xA3o\r\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("nome"), {}), QStringLiteral("João"));
    ini.WriteString(QStringLiteral("s"), QStringLiteral("cidade"), QStringLiteral("São Paulo"));
    EXPECT_EQ(ReadBytes(), QByteArray("\xEF\xBB\xBF[s]\r\nnome=Jo\xC3\xA3o\r\ncidade=S\xC3\xA3o Paulo\r\n"));
}

TEST_F(IniFileTest, UnwritableFileRaises)
{
    TIniFile ini(FTemp.filePath(QStringLiteral("sem/pasta/arquivo.ini")));
    EXPECT_THROW(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")), EIniFileException);
}

// A TMemIniFile changes nothing on the drive until UpdateFile, which writes the whole file as
// a TIniFile would have, key by key; where it cannot, only UpdateFile raises.
TEST_F(IniFileTest, MemIniFileWritesOnlyOnUpdateFile)
{
    const QByteArray antes("; manual\r\n[ip]\r\nlocal=10.0.0.5\r\n\xE9=\xE7\r\n");
    WriteBytes(antes);
    TMemIniFile ini(Path());
    ini.WriteString(QStringLiteral("IP"), QStringLiteral("local"), QStringLiteral("10.0.0.9"));
    ini.WriteString(QStringLiteral("ip"), QStringLiteral("database"), QStringLiteral("loja"));
    ini.WriteInteger(QStringLiteral("FilialMatriz"), QStringLiteral("CodFisica"), 12);
    EXPECT_EQ(ini.ReadString(QStringLiteral("ip"), QStringLiteral("database"), {}), QStringLiteral("loja"));
    EXPECT_EQ(ReadBytes(), antes);

    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(), QByteArray("; manual\r\n[ip]\r\nlocal=10.0.0.9\r\n\xE9=\xE7\r\ndatabase=loja\r\n"
                                      "[FilialMatriz]\r\nCodFisica=12\r\n"));

    TMemIniFile semPasta(FTemp.filePath(QStringLiteral("sem/pasta/arquivo.ini")));
    semPasta.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_THROW(semPasta.UpdateFile(), EIniFileException);
}

TEST(IniFileStrToIntDef, DecimalAndHexadecimalForms)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},         {" -7", -7},         {"+3", 3},          {"0x808080", 0x808080},
        {"$1A", 26},        {"0XfF", 255},       {"$FFFFFFFF", -1},  {"2147483647", 2147483647},
        {"2147483648", 99}, {"-2147483648", -2147483647 - 1},       {"", 99},
        {"12a", 99},        {"0x", 99},          {"$", 99},          {"1 2", 99},
        {"0x1FFFFFFFF", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TIniFile::StrToIntDef(QString::fromLatin1(c.text), 99), c.expected);
    }
}

}  // namespace
