#include "Service.Ambiente.NomesWindows.h"

#include <QStringList>

namespace {

const QString KSeparadores = QStringLiteral("/\\");
// Characters the Win32 file functions refuse in a name; ":" and the separators have reasons of
// their own.
const QString KProibidos = QStringLiteral("<>\"|?*");
// COM and LPT followed by one of these are devices, the superscripts included: Windows maps
// them to the ordinary digits before it looks for a device.
const QString KDigitosPorta = QStringLiteral("0123456789\u00B9\u00B2\u00B3");

bool TerminaEmPontoOuEspaco(const QString& Nome)
{
    return Nome.endsWith(QLatin1Char('.')) || Nome.endsWith(QLatin1Char(' '));
}

// The part of a name Windows looks at for a device: up to the first dot, without the spaces
// before it ("nul .txt" is NUL).
QString BaseDispositivo(const QString& Componente)
{
    QString base = Componente.left(Componente.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    return base.toUpper();
}

bool SoDigitos(const QString& Texto)
{
    if (Texto.isEmpty())
        return false;
    for (const QChar c : Texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QStringList Componentes(const QString& Caminho)
{
    QStringList partes;
    QString parte;
    for (const QChar c : Caminho + QLatin1Char('/')) {
        if (!KSeparadores.contains(c)) {
            parte += c;
            continue;
        }
        if (!parte.isEmpty())
            partes << parte;
        parte.clear();
    }
    return partes;
}

}  // namespace

std::optional<QString> TNomesWindows::Recusa(const QString& Componente)
{
    if (Componente.isEmpty())
        return QStringLiteral("o nome está vazio");
    if (Componente == QLatin1String(".") || Componente == QLatin1String(".."))
        return QStringLiteral("\"%1\" indica uma pasta, não um arquivo").arg(Componente);
    if (Componente.size() > KMaximoComponente)
        return QStringLiteral("o nome tem mais de %1 caracteres").arg(KMaximoComponente);
    for (const QChar c : Componente) {
        if (c.unicode() < 0x20)
            return QStringLiteral("o nome contém um caractere de controle (código %1)").arg(static_cast<int>(c.unicode()));
        if (c == QLatin1Char(':'))
            return QStringLiteral("o caractere \":\" indica uma unidade ou um fluxo alternativo de outro arquivo");
        if (KSeparadores.contains(c))
            return QStringLiteral("o caractere \"%1\" separa pastas").arg(c);
        if (KProibidos.contains(c))
            return QStringLiteral("o caractere \"%1\" não é permitido pelo Windows").arg(c);
    }
    if (TerminaEmPontoOuEspaco(Componente))
        return QStringLiteral("o nome termina com ponto ou espaço, que o Windows remove");
    if (Dispositivo(Componente))
        return QStringLiteral("\"%1\" é o nome de um dispositivo do Windows").arg(BaseDispositivo(Componente));
    if (NomeCurto(Componente))
        return QStringLiteral("o nome tem a forma de um nome curto do Windows (8.3), que pode ser o de outro arquivo");
    return std::nullopt;
}

bool TNomesWindows::Dispositivo(const QString& Componente)
{
    // Windows 11 no longer takes "NUL.txt" for NUL, but Windows 7 to 10 do: the older rule
    // holds.
    const QString base = BaseDispositivo(Componente);
    for (const char* nome : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (base == QLatin1String(nome))
            return true;
    }
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
           && KDigitosPorta.contains(base.at(3));
}

bool TNomesWindows::NomeCurto(const QString& Componente)
{
    // A short name has at most one dot, a base of up to 8 characters that ends in "~" and a
    // number, and an extension of up to 3.
    const qsizetype ponto = Componente.indexOf(QLatin1Char('.'));
    if (ponto != Componente.lastIndexOf(QLatin1Char('.')))
        return false;
    const QString base = ponto < 0 ? Componente : Componente.left(ponto);
    if (base.size() > 8 || (ponto >= 0 && Componente.size() - ponto - 1 > 3))
        return false;
    const qsizetype til = base.lastIndexOf(QLatin1Char('~'));
    return til >= 0 && SoDigitos(base.mid(til + 1));
}

QString TNomesWindows::Chave(const QString& Caminho)
{
    QStringList chaves;
    for (QString parte : Componentes(Caminho)) {
        if (parte == QLatin1String("."))
            continue;
        if (parte != QLatin1String("..")) {
            while (TerminaEmPontoOuEspaco(parte))
                parte.chop(1);
        }
        if (parte.isEmpty())
            continue;
        QString chave;
        chave.reserve(parte.size());
        for (const QChar c : parte) {
            // NTFS upper-cases each UTF-16 unit through its own table, a one-for-one map.
            const auto maiuscula = QChar::toUpper(c.unicode());
            chave += maiuscula <= 0xFFFF ? QChar(static_cast<ushort>(maiuscula)) : c;
        }
        chaves << chave;
    }
    return chaves.join(QLatin1Char('/'));
}

std::optional<QString> TNomesArvore::Pastas(const QString& Caminho, qsizetype Partes)
{
    const QStringList partes = Componentes(Caminho);
    for (qsizetype i = 1; i <= Partes && i <= partes.size(); ++i) {
        const QString chave = TNomesWindows::Chave(partes.mid(0, i).join(QLatin1Char('/')));
        if (FArquivos.contains(chave))
            return FArquivos.value(chave);
    }
    return std::nullopt;
}

std::optional<QString> TNomesArvore::Arquivo(const QString& Caminho)
{
    const QStringList partes = Componentes(Caminho);
    if (const std::optional<QString> arquivo = Pastas(Caminho, partes.size() - 1))
        return arquivo;
    const QString chave = TNomesWindows::Chave(Caminho);
    if (FArquivos.contains(chave))
        return FArquivos.value(chave);
    if (FPastas.contains(chave))
        return FPastas.value(chave);
    if (partes.size() > 1)
        Pasta(partes.mid(0, partes.size() - 1).join(QLatin1Char('/')));
    FArquivos.insert(chave, Caminho);
    return std::nullopt;
}

std::optional<QString> TNomesArvore::Pasta(const QString& Caminho)
{
    const QStringList partes = Componentes(Caminho);
    if (const std::optional<QString> arquivo = Pastas(Caminho, partes.size()))
        return arquivo;
    for (qsizetype i = 1; i <= partes.size(); ++i) {
        const QString nome = partes.mid(0, i).join(QLatin1Char('/'));
        const QString chave = TNomesWindows::Chave(nome);
        if (!FPastas.contains(chave))
            FPastas.insert(chave, nome);
    }
    return std::nullopt;
}
