#pragma once
// The log file of the log library. Not thread-safe: one log is used by one thread at a time,
// and a caller that shares a log between threads serialises its calls.
//
// A log is built through Create, which applies the four defaults after construction, so a
// subclass that overrides them gets its own defaults (a constructor cannot reach overrides).
//
//     class TMeuLog : public TLogLib {
//     public:
//         explicit TMeuLog(TCreateKey AKey) : TLogLib(AKey) {}
//     protected:
//         void SetNomeArquivoPadrao() override { SetNomeArquivo("Meu"); }
//     };
//     auto log = TLogLib::Create<TMeuLog>();

#include "ULogLibIntf.h"

#include <QDateTime>

class TLogLib : public ILogLib {
protected:
    struct TCreateKey {
        explicit TCreateKey() = default;
    };

public:
    template <class T = TLogLib>
    static std::shared_ptr<T> Create()
    {
        std::shared_ptr<T> log = std::make_shared<T>(TCreateKey{});
        static_cast<TLogLib&>(*log).AplicarPadroes();
        return log;
    }

    explicit TLogLib(TCreateKey);

    void AddLog(const QString& ALogString, int AEspacoInicio = 0) override;
    void AddLogParametro(int AIndiceParametro, const QString& AValorParametro, int AEspacoInicio = 0) override;

    void SetArquivo(const QString& Value) override;
    QString GetArquivo() const override { return FArquivo; }
    void SetNomeArquivo(const QString& Value) override;
    QString GetNomeArquivo() const override { return FNomeArquivo; }
    void SetExtensaoArquivo(const QString& Value) override;
    QString GetExtensaoArquivo() const override { return FExtensaoArquivo; }
    void SetDiretorio(const QString& Value) override;
    QString GetDiretorio() const override { return FDiretorio; }
    void SetTamMaxArquivoBytes(std::int32_t Value) override { FTamMaxArquivoBytes = Value; }
    std::int32_t GetTamMaxArquivoBytes() const override { return FTamMaxArquivoBytes; }

    // The time stamp of an entry: Brazilian short date and long time; exactly midnight
    // shows the date alone.
    static QString TextoDataHora(const QDateTime& ADataHora);

protected:
    virtual void SetDiretorioPadrao();
    virtual void SetNomeArquivoPadrao();
    virtual void SetExtensaoArquivoPadrao();
    virtual void SetTamMaxArquivoBytesPadrao();

private:
    void AplicarPadroes();
    void MontarArquivo();
    void AvancarArquivoCheio();

    QString FOldLogAdicionado;
    QString FArquivo;
    QString FNomeArquivo;
    QString FExtensaoArquivo;
    QString FDiretorio;
    std::int32_t FTamMaxArquivoBytes = 0;
    std::int32_t FIndiceArquivo = 0;
};
