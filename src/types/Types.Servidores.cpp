#include "Types.Servidores.h"

namespace Types::Servidores {
namespace {

// Parts longer than three characters keep their last three, so the key stays fixed-width
// even for host names and malformed addresses.
QString FormatPart(const QString& part)
{
    return part.rightJustified(3, QLatin1Char('0')).right(3);
}

}  // namespace

void TFilial::Reset()
{
    ID = 0;
    Nome.clear();
    CNPJ.clear();
}

void TServidor::Reset()
{
    Database.clear();
    Usuario.clear();
    Senha.clear();
    IP.clear();
    Tipo = TTipoServidor::tsIndefinido;
    Filial.Reset();
}

QString TServidor::IPFormat() const
{
    QString result;
    QString part;
    for (const QChar ch : IP) {
        if (ch == QLatin1Char('.')) {
            result += FormatPart(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    // A trailing full stop leaves an empty part, which adds nothing.
    if (!part.isEmpty())
        result += FormatPart(part);
    return result;
}

QString TServidor::ComparerString() const
{
    return IPFormat() + Database;
}

}  // namespace Types::Servidores
