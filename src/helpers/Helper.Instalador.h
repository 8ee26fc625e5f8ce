#pragma once
// Small routines shared by the steps that find servers and build the terminal: the system
// folders for DLLs and text filling.

#include <QString>

// The Windows system folder, with one trailing separator.
QString SystemDirectory();
// The system folder whose programs load the DLL DllFile, with one trailing separator. On
// 64-bit Windows a 32-bit DLL (its PE header says i386) goes to the 32-bit system folder,
// where 32-bit programs look and whose regsvr32.exe registers it; a 64-bit DLL, any DLL on
// 32-bit Windows, and a file whose machine cannot be read (missing, not a DLL, another
// machine) go to the system folder, as they always did.
QString SystemDirectoryForDll(const QString& DllFile);

// Texto followed by Preenchedor repeated (Tamanho - length of Texto) times; never cut.
QString PreencheTxt(const QString& Texto, const QString& Preenchedor, int Tamanho);
