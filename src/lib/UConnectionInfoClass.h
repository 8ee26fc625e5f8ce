#pragma once
// The process-wide reader of "connection.conf", the file beside a terminal's programs that
// says which database server and schema to use, as whom, and who the terminal is. Every
// value in the file is stored as hexadecimal text (EncodeValue / DecodeValue), section
// "connection". Created and used on the user-interface thread.

#include "Service.Database.h"
#include "UConnectionTypes.h"

#include <QString>

class TConnectionInfo {
public:
    virtual ~TConnectionInfo();
    TConnectionInfo(const TConnectionInfo&) = delete;
    TConnectionInfo& operator=(const TConnectionInfo&) = delete;

    // The single instance, created and loaded from the file on the first call.
    static TConnectionInfo& Create();
    static TConnectionInfo& getConnectionInfo() { return Create(); }
    // Destroys the single instance, if any (process end; tests that need a fresh read).
    static void Free();

    // "connection.conf" in the running program's folder.
    static QString GetArquivoConfig();

    // Each character's code in upper-case hexadecimal, at least two digits, no separator.
    static QString EncodeValue(const QString& Value);
    // Pairs of hexadecimal digits (either case) from the left, each one character; a last
    // single digit is ignored; any pair that is not hexadecimal makes the whole value empty.
    static QString DecodeValue(const QString& Value);

    // (Re)reads every key; missing file or keys give empty values and CodFisica 0.
    void LoadConfig();

    // A new connected connection owned by the caller, to HostnameLocal when
    // ConexaoPorHostname, else to DatabaseIP. Raises the data-access object's error.
    TConnectionPtr GetConnection(bool ConexaoPorHostname);
    // The instance's own connection, opened on first use and kept; after a failure the next
    // read tries again.
    TConnection& Conexao();

    // The stored address, except that "localhost" (any case) gives the workstation's own
    // primary IPv4 address, the one the other machines of the network reach it by.
    QString DatabaseIP() const;
    void SetDatabaseIP(const QString& Value) { FDatabaseIP = Value; }

    QString MacAdress() const { return FMacAdress; }
    void SetMacAdress(const QString& Value) { FMacAdress = Value; }
    QString Usuario() const { return FUsuario; }
    void SetUsuario(const QString& Value) { FUsuario = Value; }
    QString Senha() const { return FSenha; }
    void SetSenha(const QString& Value) { FSenha = Value; }
    QString Databasename() const { return FDatabasename; }
    void SetDatabasename(const QString& Value) { FDatabasename = Value; }
    QString NomeComputador() const { return FNomeComputador; }
    void SetNomeComputador(const QString& Value) { FNomeComputador = Value; }
    qint32 CodFisica() const { return FCodFisica; }
    void SetCodFisica(qint32 Value) { FCodFisica = Value; }
    QString Cnpj() const { return FCnpj; }
    void SetCnpj(const QString& Value) { FCnpj = Value; }
    UConnectionTypes::TTipoTerminais TipoTerminal() const { return FTipoTerminal; }
    void SetTipoTerminal(UConnectionTypes::TTipoTerminais Value) { FTipoTerminal = Value; }
    TTipoBanco TipoBanco() const { return FTipoBanco; }
    void SetTipoBanco(TTipoBanco Value) { FTipoBanco = Value; }
    QString HostnameLocal() const { return FHostnameLocal; }
    void SetHostnameLocal(const QString& Value) { FHostnameLocal = Value; }

    // The workstation's primary IPv4 address: the last address its host name resolves to;
    // empty when the name does not resolve.
    static QString EnderecoIPv4Local();

private:
    TConnectionInfo() = default;

    QString FMacAdress;
    QString FUsuario;
    QString FSenha;
    QString FDatabasename;
    QString FDatabaseIP;
    QString FNomeComputador;
    qint32 FCodFisica = 0;
    TConnectionPtr FConexao;
    QString FCnpj;
    UConnectionTypes::TTipoTerminais FTipoTerminal;
    TTipoBanco FTipoBanco = TTipoBanco::tbIndefinido;
    QString FHostnameLocal;
};
