// The standard line shapes written through a real log file.
#include "Exceptions.h"
#include "LogTestSupport.h"
#include "ULogLibClass.h"
#include "ULogLibHelper.h"

#include <functional>
#include <stdexcept>

using logtest::Payloads;
using logtest::ReadLines;

namespace {

using TLog = TLogLibHelper::TLog;

const QString kSeparator(60, QLatin1Char('-'));

struct HelperCase {
    const char* name;
    std::function<void(const TLog&)> write;
    QStringList lines;  // the text after each line's time stamp
};

const std::vector<HelperCase>& Cases()
{
    static const std::vector<HelperCase> cases = {
        {"separator", [](const TLog& l) { TLogLibHelper::AddQuebra(l, 5); }, {QStringLiteral("-----")}},
        {"two lines joined by a slash",
         [](const TLog& l) { TLogLibHelper::AddLog(l, QStringLiteral("um\r\ndois\r\ntrês")); },
         {QStringLiteral("um/dois/três")}},
        {"parameter", [](const TLog& l) { TLogLibHelper::AddLogParametro(l, 1, QStringLiteral("v"), 2); },
         {QStringLiteral("  Parâmetro 01 : v")}},
        {"exception block",
         [](const TLog& l) { TLogLibHelper::AddLogExcecao(l, EConvertError(QStringLiteral("Valor inválido: abc"))); },
         {kSeparator, QStringLiteral("----------EXCEÇÃO----------"), QStringLiteral("CLASSE DE EXCEÇÃO: ECONVERTERROR"),
          QStringLiteral("MENSAGEM DE EXCEÇÃO: VALOR INVáLIDO: ABC"), kSeparator}},
        {"exception block of a standard exception",
         [](const TLog& l) { TLogLibHelper::AddLogExcecao(l, std::runtime_error("falha")); },
         {kSeparator, QStringLiteral("----------EXCEÇÃO----------"),
          QStringLiteral("CLASSE DE EXCEÇÃO: ") + ExceptionClassName(std::runtime_error("")).toUpper(),
          QStringLiteral("MENSAGEM DE EXCEÇÃO: FALHA"), kSeparator}},
        {"function start", [](const TLog& l) { TLogLibHelper::AddLogInicioFuncao(l, QStringLiteral("Soma"), 2); },
         {kSeparator, QStringLiteral("  Inicio: function Soma")}},
        {"function end",
         [](const TLog& l) { TLogLibHelper::AddLogFimFuncao(l, QStringLiteral("Soma"), QStringLiteral("42"), 2); },
         {QStringLiteral("  Retorno: 42"), QStringLiteral("  Fim: function Soma")}},
        {"boolean function end ignores the indentation",
         [](const TLog& l) { TLogLibHelper::AddLogFimFuncaoBooleana(l, QStringLiteral("Existe"), true, 4); },
         {QStringLiteral("Retorno: True"), QStringLiteral("Fim: function Existe")}},
        {"boolean function end, false",
         [](const TLog& l) { TLogLibHelper::AddLogFimFuncaoBooleana(l, QStringLiteral("Existe"), false); },
         {QStringLiteral("Retorno: False"), QStringLiteral("Fim: function Existe")}},
        {"procedure start", [](const TLog& l) { TLogLibHelper::AddLogInicioProcedure(l, QStringLiteral("Grava"), 1); },
         {kSeparator, QStringLiteral(" Inicio: procedure Grava")}},
        {"procedure end", [](const TLog& l) { TLogLibHelper::AddLogFimProcedure(l, QStringLiteral("Grava"), 1); },
         {QStringLiteral(" Fim: procedure Grava")}},
        {"method start", [](const TLog& l) { TLogLibHelper::AddLogInicio(l, QStringLiteral("Conecta")); },
         {kSeparator, QStringLiteral("Inicio: Conecta")}},
        {"method end", [](const TLog& l) { TLogLibHelper::AddLogFim(l, QStringLiteral("Conecta"), 3); },
         {QStringLiteral("   Fim: Conecta")}},
    };
    return cases;
}

class LogLibHelperTest : public logtest::ProgramFolderTest {};

TEST_F(LogLibHelperTest, EveryShapeWritesStampedLines)
{
    for (const HelperCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto log = TLogLib::Create();
        log->SetNomeArquivo(QString::fromUtf8(c.name));
        c.write(log);
        // Payloads() gives a null string for a line without a time stamp, so this also checks
        // that separators carry one.
        EXPECT_EQ(Payloads(ReadLines(log->GetArquivo())), c.lines);
    }
}

TEST_F(LogLibHelperTest, AbsentLogIsIgnored)
{
    for (const HelperCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.write(nullptr));
    }
}

// A log whose every write fails, to prove the helper never lets a failure through.
class TLogQueFalha : public ILogLib {
public:
    void AddLog(const QString&, int) override { throw std::runtime_error("disco cheio"); }
    void AddLogParametro(int, const QString&, int) override { throw EConvertError(QStringLiteral("x")); }
    void SetArquivo(const QString&) override {}
    QString GetArquivo() const override { return {}; }
    void SetNomeArquivo(const QString&) override {}
    QString GetNomeArquivo() const override { return {}; }
    void SetExtensaoArquivo(const QString&) override {}
    QString GetExtensaoArquivo() const override { return {}; }
    void SetDiretorio(const QString&) override {}
    QString GetDiretorio() const override { return {}; }
    void SetTamMaxArquivoBytes(std::int32_t) override {}
    std::int32_t GetTamMaxArquivoBytes() const override { return 0; }
};

TEST_F(LogLibHelperTest, FailuresOfTheLogAreSwallowed)
{
    const TLog failing = std::make_shared<TLogQueFalha>();
    for (const HelperCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.write(failing));
    }
}

}  // namespace
