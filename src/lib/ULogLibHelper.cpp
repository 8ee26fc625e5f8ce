#include "ULogLibHelper.h"

#include "Exceptions.h"

namespace {

constexpr int KColunasSeparador = 60;

// Upper case in a to z only, as the exception block has always been written: accented
// letters keep their case.
QString MaiusculasAscii(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return text;
}

QString Separador(int colunas)
{
    return QString(qMax(0, colunas), QLatin1Char('-'));
}

// Runs one logging operation; nothing it raises reaches the caller.
template <class F>
void Proteger(const TLogLibHelper::TLog& log, F&& operation)
{
    if (!log)
        return;
    try {
        operation(*log);
    } catch (...) {
    }
}

}  // namespace

void TLogLibHelper::AddQuebra(const TLog& ALogLib, int AQuantidadeColunas)
{
    Proteger(ALogLib, [&](ILogLib& log) { log.AddLog(Separador(AQuantidadeColunas), 0); });
}

void TLogLibHelper::AddLog(const TLog& ALogLib, const QString& ALogString)
{
    Proteger(ALogLib, [&](ILogLib& log) {
        QString linha = ALogString;
        log.AddLog(linha.replace(QStringLiteral("\r\n"), QStringLiteral("/")), 0);
    });
}

void TLogLibHelper::AddLogParametro(const TLog& ALogLib, int AIndiceParametro, const QString& AValorParametro,
                                    int AEspacoInicio)
{
    Proteger(ALogLib, [&](ILogLib& log) { log.AddLogParametro(AIndiceParametro, AValorParametro, AEspacoInicio); });
}

void TLogLibHelper::AddLogExcecao(const TLog& ALogLib, const std::exception& EException)
{
    Proteger(ALogLib, [&](ILogLib& log) {
        log.AddLog(Separador(KColunasSeparador), 0);
        log.AddLog(QStringLiteral("----------EXCEÇÃO----------"), 0);
        log.AddLog(QStringLiteral("CLASSE DE EXCEÇÃO: ") + MaiusculasAscii(ExceptionClassName(EException)), 0);
        log.AddLog(QStringLiteral("MENSAGEM DE EXCEÇÃO: ") + MaiusculasAscii(ExceptionMessage(EException)), 0);
        log.AddLog(Separador(KColunasSeparador), 0);
    });
}

void TLogLibHelper::AddLogInicioFuncao(const TLog& ALogLib, const QString& ANomeFuncao, int AEspacoInicio)
{
    Proteger(ALogLib, [&](ILogLib& log) {
        log.AddLog(Separador(KColunasSeparador), 0);
        log.AddLog(QStringLiteral("Inicio: function ") + ANomeFuncao, AEspacoInicio);
    });
}

void TLogLibHelper::AddLogFimFuncao(const TLog& ALogLib, const QString& ANomeFuncao, const QString& ARetorno,
                                    int AEspacoInicio)
{
    Proteger(ALogLib, [&](ILogLib& log) {
        log.AddLog(QStringLiteral("Retorno: ") + ARetorno, AEspacoInicio);
        log.AddLog(QStringLiteral("Fim: function ") + ANomeFuncao, AEspacoInicio);
    });
}

void TLogLibHelper::AddLogFimFuncaoBooleana(const TLog& ALogLib, const QString& ANomeFuncao, bool ARetorno,
                                            int /*AEspacoInicio*/)
{
    // This shape has always been written at the margin, whatever indentation is asked for.
    Proteger(ALogLib, [&](ILogLib& log) {
        log.AddLog(QStringLiteral("Retorno: ") + (ARetorno ? QStringLiteral("True") : QStringLiteral("False")), 0);
        log.AddLog(QStringLiteral("Fim: function ") + ANomeFuncao, 0);
    });
}

void TLogLibHelper::AddLogInicioProcedure(const TLog& ALogLib, const QString& ANomeProcedure, int AEspacoInicio)
{
    Proteger(ALogLib, [&](ILogLib& log) {
        log.AddLog(Separador(KColunasSeparador), 0);
        log.AddLog(QStringLiteral("Inicio: procedure ") + ANomeProcedure, AEspacoInicio);
    });
}

void TLogLibHelper::AddLogFimProcedure(const TLog& ALogLib, const QString& ANomeProcedure, int AEspacoInicio)
{
    Proteger(ALogLib, [&](ILogLib& log) { log.AddLog(QStringLiteral("Fim: procedure ") + ANomeProcedure, AEspacoInicio); });
}

void TLogLibHelper::AddLogInicio(const TLog& ALogLib, const QString& AMetodo, int AEspacoInicio)
{
    Proteger(ALogLib, [&](ILogLib& log) {
        log.AddLog(Separador(KColunasSeparador), 0);
        log.AddLog(QStringLiteral("Inicio: ") + AMetodo, AEspacoInicio);
    });
}

void TLogLibHelper::AddLogFim(const TLog& ALogLib, const QString& AMetodo, int AEspacoInicio)
{
    Proteger(ALogLib, [&](ILogLib& log) { log.AddLog(QStringLiteral("Fim: ") + AMetodo, AEspacoInicio); });
}
