#include "UPasswordHelper.h"

#include "Exceptions.h"
#include "UPasswordHelper.Bcrypt.h"
#include "UStrUtils.h"

bool PasswordHelper::Encrypted(const QString& APassword)
{
    if (APassword.size() != HashLength)
        return false;
    return APassword.startsWith(QLatin1String("$2a$")) || APassword.startsWith(QLatin1String("$2b$")) ||
           APassword.startsWith(QLatin1String("$2y$"));
}

bool PasswordHelper::CheckPassword(const QString& AInputPassword, const QString& APassword)
{
    if (!Encrypted(APassword))
        return StrUtils::Trim(APassword) == StrUtils::Trim(AInputPassword);

    QByteArray phrase = StrUtils::Trim(AInputPassword).toUtf8();
    const bool matches = PasswordBcrypt::Verify(phrase, APassword.toUtf8());
    PasswordBcrypt::Wipe(phrase);
    return matches;
}

QString PasswordHelper::HashPassword(const QString& APassword)
{
    QByteArray phrase = APassword.toUtf8();
    const QByteArray hash = PasswordBcrypt::Generate(phrase, HashCost);
    PasswordBcrypt::Wipe(phrase);
    if (hash.isEmpty())
        throw EInstalador(QStringLiteral("Não foi possível gerar o hash da senha."));
    return QString::fromLatin1(hash);
}
