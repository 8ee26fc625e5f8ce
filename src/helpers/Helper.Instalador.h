#pragma once
// Small routines shared by the steps that find servers and build the terminal: folder listing
// and cleaning, file digests, the Windows folders, text filling and a two-way choice of text.

#include "Exceptions.h"

#include <QString>

// A file that cannot be opened; the message carries the system's own reason.
class EFOpenError : public EInstalador {
public:
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EFOpenError"); }
};

// The plain files of DirName matching the wildcard Ext ("*.*" when empty), each as DirName +
// file name followed by "\r\n". Folders and hidden files are left out; a missing folder lists
// nothing. Wildcards match as the Windows file search does: letter case is ignored and a
// trailing ".*" also matches names without an extension.
QString GetFileDir(const QString& DirName, const QString& Ext);

// Deletes the plain files of Dir; subfolders and hidden files stay, and a file that cannot be
// deleted is left where it is.
void LimparDiretorio(const QString& Dir);

// MD5 of the file's bytes as 32 upper-case hexadecimal digits. Raises EFOpenError when the file
// cannot be opened or read.
QString GetMD5(const QString& Filename);

// The Windows system folder and the Windows folder, each with one trailing separator.
QString SystemDirectory();
QString WindowsDirectory();
// The system folder whose programs load the DLL DllFile, with one trailing separator. On
// 64-bit Windows a 32-bit DLL (its PE header says i386) goes to the 32-bit system folder,
// where 32-bit programs look and whose regsvr32.exe registers it; a 64-bit DLL, any DLL on
// 32-bit Windows, and a file whose machine cannot be read (missing, not a DLL, another
// machine) go to the system folder, as they always did.
QString SystemDirectoryForDll(const QString& DllFile);

// Texto followed by Preenchedor repeated (Tamanho - length of Texto) times; never cut.
QString PreencheTxt(const QString& Texto, const QString& Preenchedor, int Tamanho);

inline QString iif(bool question, const QString& STrue, const QString& SFalse)
{
    return question ? STrue : SFalse;
}
