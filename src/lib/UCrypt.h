#pragma once
// The reversible hexadecimal text cipher of stored passwords, sales-file lines and daily
// support codes. An obfuscation keyed by a short text, not a strong cipher: its arithmetic
// and output format must stay exactly as they are, because values already stored in this
// form must decipher unchanged.

#include <QString>

#include <optional>

// Action "E" enciphers, "D" deciphers (raising EConvertError on a malformed text); any other
// action gives an empty text. `seed` fixes the first offset instead of drawing it (tests).
QString Crypt(const QString& Action, const QString& Src, const QString& Key,
              std::optional<int> seed = std::nullopt);

// Deciphers; a blank text gives an empty text without error.
QString Decrypt(const QString& Src, const QString& Key);
