#pragma once
// The identity of the database server that the running program's "connection.conf" points
// to, read once from its table identificacao_servidor and kept for the whole process.

#include <QString>

class TIdentificacaoServidor {
public:
    TIdentificacaoServidor(const TIdentificacaoServidor&) = delete;
    TIdentificacaoServidor& operator=(const TIdentificacaoServidor&) = delete;

    // The single instance, loaded. Until a load succeeds every call tries again; a failed
    // load raises "Falha ao carregar dados de identificação do servidor." with the reason.
    static TIdentificacaoServidor& getIdentificacaoServidor();
    static TIdentificacaoServidor& Create();
    // Destroys the single instance, if any.
    static void Free();

    qint32 FilialFisicaID() const { return FFilialFisicaId; }
    QString CnpjServidor() const { return FCnpjServidor; }
    void SetCnpjServidor(const QString& Value) { FCnpjServidor = Value; }
    // Days since 1899-12-30, the fraction being the time of day.
    double DataIdentificacaoServidor() const { return FDataIdentificacaoServidor; }
    void SetDataIdentificacaoServidor(double Value) { FDataIdentificacaoServidor = Value; }
    QString TipoServidor() const { return FTipoServidor; }
    void SetTipoServidor(const QString& Value) { FTipoServidor = Value; }
    QString HashServidor() const { return FHashServidor; }
    void SetHashServidor(const QString& Value) { FHashServidor = Value; }

private:
    TIdentificacaoServidor() = default;
    void carregarAtributos();

    qint32 FFilialFisicaId = 0;
    QString FCnpjServidor;
    double FDataIdentificacaoServidor = 0;
    QString FTipoServidor;
    QString FHashServidor;
    bool FAtributosCarregados = false;
};
