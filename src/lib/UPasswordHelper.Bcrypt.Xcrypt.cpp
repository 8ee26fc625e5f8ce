#include "UPasswordHelper.Bcrypt.h"

#include <crypt.h>
#include <string.h>

#include <cstring>
#include <memory>

namespace {

// crypt_rn keeps the phrase and its key schedule in this area; wipe it when done.
class TCryptArea {
public:
    TCryptArea() : FData(std::make_unique<crypt_data>()) {}
    ~TCryptArea() { explicit_bzero(FData.get(), sizeof(crypt_data)); }
    TCryptArea(const TCryptArea&) = delete;
    TCryptArea& operator=(const TCryptArea&) = delete;

    // The hash of phrase with the version, cost and salt of setting; null when setting is not
    // a hash string the library can parse.
    const char* Hash(const QByteArray& phrase, const QByteArray& setting)
    {
        const char* result = crypt_rn(phrase.constData(), setting.constData(), FData.get(),
                                      static_cast<int>(sizeof(crypt_data)));
        // Some builds answer failure with a "*0"/"*1" token instead of a null pointer.
        if (result == nullptr || result[0] == '*')
            return nullptr;
        return result;
    }

private:
    std::unique_ptr<crypt_data> FData;
};

// Every byte is looked at whatever the first difference, so the time taken does not tell how
// much of a guess was right.
bool ConstantTimeEquals(const char* computed, const QByteArray& stored)
{
    const std::size_t length = std::strlen(computed);
    if (length != static_cast<std::size_t>(stored.size()))
        return false;
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < length; ++i)
        difference = static_cast<unsigned char>(difference | (static_cast<unsigned char>(computed[i]) ^
                                                              static_cast<unsigned char>(stored.constData()[i])));
    return difference == 0;
}

}  // namespace

namespace PasswordBcrypt {

bool Verify(const QByteArray& phrase, const QByteArray& hash)
{
    TCryptArea area;
    const char* computed = area.Hash(phrase, hash);
    return computed != nullptr && ConstantTimeEquals(computed, hash);
}

QByteArray Generate(const QByteArray& phrase, unsigned long cost)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE] = {};
    if (crypt_gensalt_rn("$2b$", cost, nullptr, 0, setting, sizeof setting) == nullptr)
        return {};
    TCryptArea area;
    const char* computed = area.Hash(phrase, QByteArray(setting));
    return computed != nullptr ? QByteArray(computed) : QByteArray();
}

void Wipe(QByteArray& secret)
{
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), static_cast<std::size_t>(secret.size()));
}

}  // namespace PasswordBcrypt
