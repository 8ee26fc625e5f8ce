#pragma once
// The bcrypt primitives behind PasswordHelper, from whichever library the platform has: libxcrypt
// on Linux (UPasswordHelper.Bcrypt.Xcrypt.cpp), Botan on Windows, where libxcrypt has no port
// (UPasswordHelper.Bcrypt.Botan.cpp). src/CMakeLists.txt compiles exactly one of the two.
// Both must answer alike for every stored value, or a password accepted on one system would be
// refused on the other.

#include <QByteArray>

namespace PasswordBcrypt {

// True when phrase, read up to its first NUL as the C library would, hashes with the version,
// cost and salt of hash to exactly hash. A hash the library cannot parse is false, never an
// exception: the stored value comes from the shop's database, not from us.
bool Verify(const QByteArray& phrase, const QByteArray& hash);

// A new "$2b$" hash of phrase at the given cost with a fresh random salt; empty when the system
// gives no random bytes or the library refuses.
QByteArray Generate(const QByteArray& phrase, unsigned long cost);

// Overwrites secret so that the compiler cannot drop the writes as dead stores.
void Wipe(QByteArray& secret);

}  // namespace PasswordBcrypt
