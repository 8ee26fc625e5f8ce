#pragma once
// The shop's user table keeps each password either as a bcrypt hash string or in clear text;
// this tells the two apart and checks a typed password against either.

#include <QString>

class PasswordHelper {
public:
    // True when the stored value is a bcrypt hash string: 60 characters beginning with "$2a$",
    // "$2b$" or "$2y$". Anything else is a clear-text password.
    static bool Encrypted(const QString& APassword);

    // True when the typed password matches the stored value. A hash is verified by bcrypt
    // (with the typed text trimmed); a stored hash that cannot be parsed is a mismatch, not an
    // error. Clear text is compared exactly after trimming both sides.
    static bool CheckPassword(const QString& AInputPassword, const QString& APassword);

    // A new "$2b$" hash of cost 8. Raises EInstalador when the system has no random bytes.
    static QString HashPassword(const QString& APassword);

    static constexpr int HashLength = 60;
    static constexpr unsigned long HashCost = 8;
};
