#pragma once
// One row of the server's installation log: which branch, who, from which computer, when,
// what kind of installation and which terminal kinds. Filled by the environment step and
// stored by TDatabase::SaveLog, which also sets LogId.

#include <QDateTime>
#include <QString>

#include <memory>

class IInstallLog {
public:
    virtual ~IInstallLog() = default;

    virtual int GetFilialId() const = 0;
    virtual int GetLogId() const = 0;
    virtual int GetUsuarioId() const = 0;
    virtual QString GetUsuarioNome() const = 0;
    virtual bool GetUsuarioVesk() const = 0;
    virtual QString GetComputador() const = 0;
    virtual QDateTime GetDataHora() const = 0;
    virtual bool GetBancoObsoleto() const = 0;
    virtual QString GetTipoInstalacao() const = 0;
    virtual QString GetFlags() const = 0;

    virtual void SetFilialId(int Value) = 0;
    virtual void SetLogId(int Value) = 0;
    virtual void SetUsuarioId(int Value) = 0;
    virtual void SetUsuarioNome(const QString& Value) = 0;
    virtual void SetUsuarioVesk(bool Value) = 0;
    virtual void SetComputador(const QString& Value) = 0;
    virtual void SetDataHora(const QDateTime& Value) = 0;
    virtual void SetBancoObsoleto(bool Value) = 0;
    virtual void SetTipoInstalacao(const QString& Value) = 0;
    virtual void SetFlags(const QString& Value) = 0;
};
using IInstallLogPtr = std::shared_ptr<IInstallLog>;

class TInstallLog final : public IInstallLog {
public:
    static IInstallLogPtr Create();

    int GetFilialId() const override;
    int GetLogId() const override;
    int GetUsuarioId() const override;
    QString GetUsuarioNome() const override;
    bool GetUsuarioVesk() const override;
    QString GetComputador() const override;
    QDateTime GetDataHora() const override;
    bool GetBancoObsoleto() const override;
    QString GetTipoInstalacao() const override;
    QString GetFlags() const override;

    void SetFilialId(int Value) override;
    void SetLogId(int Value) override;
    void SetUsuarioId(int Value) override;
    void SetUsuarioNome(const QString& Value) override;
    void SetUsuarioVesk(bool Value) override;
    void SetComputador(const QString& Value) override;
    void SetDataHora(const QDateTime& Value) override;
    void SetBancoObsoleto(bool Value) override;
    void SetTipoInstalacao(const QString& Value) override;
    void SetFlags(const QString& Value) override;

private:
    int FFilialId = 0;
    int FLogId = 0;
    int FUsuarioId = 0;
    QString FUsuarioNome;
    bool FUsuarioVesk = false;
    QString FComputador;
    QDateTime FDataHora;
    bool FBancoObsoleto = false;
    QString FTipoInstalacao;
    QString FFlags;
};
