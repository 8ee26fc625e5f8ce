#pragma once
// The program's exception root. Logs and failure records show an error by its class name
// and message, so every class says its own name.

#include <QByteArray>
#include <QString>

#include <exception>

class EInstalador : public std::exception {
public:
    explicit EInstalador(const QString& message) : FMessage(message), FWhat(message.toUtf8()) {}
    const QString& Message() const { return FMessage; }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return FWhat.constData(); }

private:
    QString FMessage;
    QByteArray FWhat;
};

// A text that is not in the form a conversion expects (numbers, hexadecimal).
class EConvertError : public EInstalador {
public:
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// Class name and message of any exception, ours or the standard library's.
QString ExceptionClassName(const std::exception& e);
QString ExceptionMessage(const std::exception& e);
