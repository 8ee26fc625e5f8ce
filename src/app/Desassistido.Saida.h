#pragma once
// What the modes without a window print: lines on standard output (errors on standard
// error), in UTF-8, and the same lines with a time stamp in the --log file. Safe to call from
// the set-up engine's workers.

#include "Service.Messages.h"

#include <QFileDevice>
#include <QMutex>
#include <QString>

#include <cstdio>
#include <memory>

class TSaidaDesassistida {
public:
    TSaidaDesassistida(std::FILE* Saida = stdout, std::FILE* Erros = stderr);
    // False with the reason when the log file cannot be opened for appending. It is written
    // elevated, so it is opened without following links (platform::OpenForAppend).
    bool AbrirLog(const QString& Arquivo, QString& Erro);

    void Linha(const QString& Texto);
    // Where the lines go (a terminal, a file or a pipe).
    std::FILE* Destino() const { return FSaida; }
    void Erro(const QString& Texto);
    // Why a line could not be written to standard output or to the log, for the first such
    // failure; empty while every line got through. A run whose lines were lost must not end as
    // if someone could read them.
    QString FalhaDeEscrita() const;

private:
    void Escrever(std::FILE* Destino, const QString& Texto);
    void RegistrarFalha(const QString& Falha);

    mutable QMutex FMutex;
    std::FILE* FSaida;
    std::FILE* FErros;
    std::unique_ptr<QFileDevice> FLog;
    QString FFalhaDeEscrita;
};

// The message boxes of core code as printed lines: nobody is there to answer, so a
// confirmation takes its default answer.
class TMensagensDesassistidas : public IMessagesHook {
public:
    explicit TMensagensDesassistidas(TSaidaDesassistida& Saida) : FSaida(Saida) {}
    bool Confirm(const QString& Value, bool DefaultYes) override;
    void Error(const QString& Value) override;
    void Info(const QString& Value) override;
    void Warning(const QString& Value) override;

private:
    TSaidaDesassistida& FSaida;
};
