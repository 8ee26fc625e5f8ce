#pragma once
// Windows initialisation files ("sistema_voq.ini", "connection.conf", "conf_vendas.ini"),
// read and written the way the Windows profile functions treat them, because the terminal's
// own programs read the same files through those functions:
//   - lines end in CR LF when written (CR LF, LF or a lone CR are accepted when read);
//   - a key line is written as key=value, with no blanks around "=";
//   - section and key names match without regard to letter case (ASCII and Latin-1), the
//     first matching section and the first matching key win;
//   - writing a key that exists replaces its value on the same line; a new key goes after
//     the last non-blank line of its section; a new section goes at the end of the file;
//   - a value is one line: line breaks in a written value become blanks, so a value can
//     never add keys or sections of its own;
//   - every other line (comments, blank lines, lines we do not understand) stays as it was.
// A missing file reads as empty; it is created on the first write (for a TMemIniFile, on
// UpdateFile). Every write replaces the file whole: a temporary file beside it takes its
// name once every byte is on the drive, so a reader never finds it cut, and a write that
// fails leaves it as it was.
//
// Why not SimpleIni: it rebuilds the whole file on save: it drops lines that are neither
// keys nor comments, moves blank lines around sections and writes bare LF on Linux, so a
// file shared with the terminal's programs would not keep its other lines.
//
// Bytes: the files are ANSI on the target. They are read as Latin-1 (so every byte of the
// lines we do not touch is written back unchanged) unless they start with a UTF-8 byte-order
// mark, in which case they stay UTF-8. A character that Latin-1 cannot hold is written as "?".

#include "Exceptions.h"

#include <QString>
#include <QStringList>

// The file could not be written.
class EIniFileException : public EInstalador {
public:
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EIniFileException"); }
};

class TIniFile {
public:
    // Reads the file now; a missing or unreadable file is an empty one.
    explicit TIniFile(const QString& FileName);

    const QString& FileName() const { return FFileName; }

    // The value with blanks around it removed and one pair of enclosing quotes (" or ')
    // taken off, as the profile functions return it; Default when the key is missing.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    // Decimal, or hexadecimal after "$" or "0x"; Default when missing or not a number.
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;

    // Each write goes to disk at once, as with the profile functions (a TMemIniFile keeps it
    // in memory instead); raises EIniFileException when the file cannot be written.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    // Writes the current content to the file, whole; raises EIniFileException, leaving the
    // file as it was, when it cannot.
    void UpdateFile();

    // The text as it would be written (CR LF after every line).
    QString Text() const;

    // Delphi's StrToIntDef: optional sign, decimal digits, or hexadecimal after "$" or "0x".
    static int StrToIntDef(const QString& Text, int Default);

protected:
    TIniFile(const QString& FileName, bool GravarAoAtualizar);

private:
    struct TPosicao {
        int SectionLine = -1;  // the header line; -1 when the section is missing
        int KeyLine = -1;      // -1 when the key is missing
        int LastLine = -1;     // the last non-blank line of the section (at least its header)
    };
    TPosicao Localizar(const QString& Section, const QString& Ident) const;

    QString FFileName;
    QStringList FLines;
    bool FUtf8 = false;
    bool FGravarAoAtualizar = false;
};

// An initialisation file whose writes stay in memory until UpdateFile, which then replaces
// the file in one go: a file of many keys costs one write instead of one per key, and a
// failure leaves the file as it was, never with only some of its keys. Writes that no
// UpdateFile follows are lost.
class TMemIniFile : public TIniFile {
public:
    explicit TMemIniFile(const QString& FileName) : TIniFile(FileName, true) {}
};
