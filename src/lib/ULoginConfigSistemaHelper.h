#pragma once
// The daily support password: a code valid for one shop (its CNPJ) on one calendar day,
// produced outside this program and typed in its enciphered form by the vendor's support team.

#include <QDateTime>
#include <QString>

class TLoginConfigSistemaHelper {
public:
    // True when ADigitado deciphers to the daily code of this CNPJ on the server's date. Every
    // problem, a text that is not hexadecimal included, is just false.
    static bool IsSenhaDoDia(const QString& ACNPJ, const QDateTime& ADataServidor, const QString& ADigitado);

    // The daily code for the CNPJ on that date, enciphered with the daily key when ACrypt is
    // true. Empty when the CNPJ is blank or the date is not valid.
    static QString GetSenhaDoDia(const QString& CNPJ, const QDateTime& DataAtual, bool ACrypt);

    // The compared part of a code: the filler at the seventh position does not count.
    static QString GetSenhaFinal(const QString& Value);

    static QString SoNumero(const QString& txt);

    // The filler digit at the seventh position of every code.
    static QString GetValorRandomico();
};
