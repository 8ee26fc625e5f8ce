#pragma once
// A log file with time-stamped lines, a size limit and numbered follow-up files.

#include <QString>

#include <cstdint>
#include <memory>

class ILogLib {
public:
    virtual ~ILogLib() = default;

    // One entry: time stamp + ": " + AEspacoInicio blanks + the text; an empty text writes
    // an empty line.
    virtual void AddLog(const QString& ALogString, int AEspacoInicio = 0) = 0;
    // "Parâmetro NN : value".
    virtual void AddLogParametro(int AIndiceParametro, const QString& AValorParametro, int AEspacoInicio = 0) = 0;

    // Full path of the file being written, follow-up suffix included.
    virtual void SetArquivo(const QString& Value) = 0;
    virtual QString GetArquivo() const = 0;
    // Base name, without extension.
    virtual void SetNomeArquivo(const QString& Value) = 0;
    virtual QString GetNomeArquivo() const = 0;
    // Extension with its leading full stop.
    virtual void SetExtensaoArquivo(const QString& Value) = 0;
    virtual QString GetExtensaoArquivo() const = 0;
    // Folder, ending in a path delimiter when not empty.
    virtual void SetDiretorio(const QString& Value) = 0;
    virtual QString GetDiretorio() const = 0;
    // Size limit of one file; 0 or less means no limit.
    virtual void SetTamMaxArquivoBytes(std::int32_t Value) = 0;
    virtual std::int32_t GetTamMaxArquivoBytes() const = 0;
};
