// Decrypt of an enciphered text that came from outside (a command-line tag, a sales file, a
// stored password): any text, any key. A malformed text may only raise EConvertError. And
// what Crypt enciphers deciphers back, for the texts that the cipher can carry: characters
// 1 to 254 under a key of characters up to 255.
#include "FuzzSupport.h"

#include "Exceptions.h"
#include "UCrypt.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString Filtered(const QString& text, char16_t low, char16_t high)
{
    QString kept;
    for (const QChar c : text)
        if (c.unicode() >= low && c.unicode() <= high)
            kept += c;
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int seed = provider.ConsumeIntegral<int>();
    const QString key = fuzz::Utf8(provider.ConsumeRandomLengthString(12));
    const QString text = fuzz::Utf8(provider.ConsumeRemainingBytesAsString());

    try {
        (void)Decrypt(text, key);
    } catch (const EConvertError&) {
    }

    const QString plain = Filtered(text, 1, 254);
    const QString latinKey = Filtered(key, 0, 255);
    if (plain.isEmpty() || latinKey.isEmpty())
        return 0;
    const QString cipher = Crypt(QStringLiteral("E"), plain, latinKey, seed);
    if (cipher.size() != 2 * (plain.size() + 1))
        fuzz::Fail("enciphered text of the wrong length", cipher);
    QString back;
    try {
        back = Decrypt(cipher, latinKey);
    } catch (const EConvertError& e) {
        fuzz::Fail("own enciphered text refused", cipher + QLatin1Char(' ') + e.Message());
    }
    if (back != plain)
        fuzz::Fail("enciphered text does not decipher back", plain + QLatin1String(" -> ") + cipher);
    return 0;
}
