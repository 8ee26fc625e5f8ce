#pragma once
// The log of the data-access object: one folder per month and day under "LogAcessoDados"
// beside the program, files of at most 10 MiB.

#include "ULogLibIntf.h"

#include <QDate>

class TFactoryLogAcessoDadosLib {
public:
    // A new log with its follow-up number at 0, in today's folder. The folder is fixed now:
    // a log kept past midnight goes on writing into the day it was made.
    static std::shared_ptr<ILogLib> CreateLogAcessoDados();
    static std::shared_ptr<ILogLib> CreateLogAcessoDados(const QDate& AHoje);
};
