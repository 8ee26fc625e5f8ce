#include "UFactoryLogAcessoDadosLibClass.h"

#include "Platform.h"
#include "ULogLibClass.h"

#include <QDir>

std::shared_ptr<ILogLib> TFactoryLogAcessoDadosLib::CreateLogAcessoDados()
{
    return CreateLogAcessoDados(QDate::currentDate());
}

std::shared_ptr<ILogLib> TFactoryLogAcessoDadosLib::CreateLogAcessoDados(const QDate& AHoje)
{
    const QChar sep = QDir::separator();
    std::shared_ptr<TLogLib> log = TLogLib::Create();
    log->SetDiretorio(platform::current().programDirectory() + QStringLiteral("LogAcessoDados") + sep
                      + AHoje.toString(QStringLiteral("yyyyMM")) + sep + AHoje.toString(QStringLiteral("dd")) + sep);
    log->SetNomeArquivo(QStringLiteral("AcessoDadosDao"));
    log->SetTamMaxArquivoBytes(10485760);
    return log;
}
