#include "UPasswordHelper.Bcrypt.h"

#include <botan/bcrypt.h>
#include <botan/mem_ops.h>
#include <botan/system_rng.h>

#include <exception>
#include <string>

namespace {

// libxcrypt accepts the costs 04 to 31 and nothing else. Botan 2.19 throws above 18, which the
// caller sees as a mismatch (costs 19 to 31 take minutes a check, so no shop has them); the
// bound is kept here too so that a Botan without that limit cannot spend 2^99 rounds on a
// stored "$2b$99$".
bool CostInRange(const QByteArray& hash)
{
    if (hash.size() < 7 || hash[6] != '$')
        return false;
    const char tens = hash[4];
    const char units = hash[5];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return false;
    const int cost = (tens - '0') * 10 + (units - '0');
    return cost >= 4 && cost <= 31;
}

// A copy of the phrase for Botan's std::string interface, wiped when it goes.
class TPhraseCopy {
public:
    // Up to the first NUL, as crypt_rn reads it, so both libraries hash the same bytes.
    explicit TPhraseCopy(const QByteArray& phrase) : FText(phrase.constData()) {}
    ~TPhraseCopy() { Botan::secure_scrub_memory(FText.data(), FText.size()); }
    TPhraseCopy(const TPhraseCopy&) = delete;
    TPhraseCopy& operator=(const TPhraseCopy&) = delete;

    const std::string& Text() const { return FText; }

private:
    std::string FText;
};

}  // namespace

namespace PasswordBcrypt {

bool Verify(const QByteArray& phrase, const QByteArray& hash)
{
    if (!CostInRange(hash))
        return false;
    // Botan reads "$2a$", "$2b$" and "$2y$" alike (checked on Botan 2.19), as one
    // algorithm: their differences are bugs of other implementations that Botan never had.
    const TPhraseCopy text(phrase);
    try {
        return Botan::check_bcrypt(text.Text(), hash.toStdString());
    } catch (const std::exception&) {
        // Botan throws on what it cannot decode (a salt outside the alphabet, for one).
        return false;
    }
}

QByteArray Generate(const QByteArray& phrase, unsigned long cost)
{
    const TPhraseCopy text(phrase);
    try {
        Botan::System_RNG random;
        const std::string hash = Botan::generate_bcrypt(text.Text(), random, static_cast<uint16_t>(cost), 'b');
        return QByteArray::fromStdString(hash);
    } catch (const std::exception&) {
        return {};
    }
}

void Wipe(QByteArray& secret)
{
    if (!secret.isEmpty())
        Botan::secure_scrub_memory(secret.data(), static_cast<std::size_t>(secret.size()));
}

}  // namespace PasswordBcrypt
