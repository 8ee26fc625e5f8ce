#pragma once
// Package versions as the terminal's "version.upd" and the server's update schema write them:
// a decimal number, or dotted decimal numbers. Compared as numbers part by part, never as
// text, so that 99 is older than 250 and 2.10 newer than 2.9.

#include <QString>

#include <optional>

class TVersaoPacote {
public:
    // Negative, zero or positive as A is older than, the same as, or newer than B; a missing
    // trailing part counts as 0 ("2.5" is "2.5.0"). Empty when either text is no version.
    static std::optional<int> Comparar(const QString& A, const QString& B);
    // Blanks around the text and around each part are ignored; every part is one or more
    // decimal digits (0-9), of any length.
    static bool Valida(const QString& Texto);
};
