#pragma once
// The standard line shapes of the log library: separators, start and end of a routine,
// parameters and the exception block. Every operation accepts an absent log and swallows
// every error, so logging can never break the code that logs.

#include "ULogLibIntf.h"

#include <exception>

class TLogLibHelper {
public:
    using TLog = std::shared_ptr<ILogLib>;

    static void AddQuebra(const TLog& ALogLib, int AQuantidadeColunas);
    // A text of several lines becomes one, its lines joined by "/".
    static void AddLog(const TLog& ALogLib, const QString& ALogString);
    static void AddLogParametro(const TLog& ALogLib, int AIndiceParametro, const QString& AValorParametro,
                                int AEspacoInicio = 0);
    static void AddLogExcecao(const TLog& ALogLib, const std::exception& EException);
    static void AddLogInicioFuncao(const TLog& ALogLib, const QString& ANomeFuncao, int AEspacoInicio = 0);
    static void AddLogFimFuncao(const TLog& ALogLib, const QString& ANomeFuncao, const QString& ARetorno,
                                int AEspacoInicio = 0);
    static void AddLogFimFuncaoBooleana(const TLog& ALogLib, const QString& ANomeFuncao, bool ARetorno,
                                        int AEspacoInicio = 0);
    static void AddLogInicioProcedure(const TLog& ALogLib, const QString& ANomeProcedure, int AEspacoInicio = 0);
    static void AddLogFimProcedure(const TLog& ALogLib, const QString& ANomeProcedure, int AEspacoInicio = 0);
    static void AddLogInicio(const TLog& ALogLib, const QString& AMetodo, int AEspacoInicio = 0);
    static void AddLogFim(const TLog& ALogLib, const QString& AMetodo, int AEspacoInicio = 0);
};
