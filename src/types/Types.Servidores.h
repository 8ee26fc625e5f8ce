#pragma once
// A database server of the system as the wizard found or was told about it: one host and one
// schema, with the branch the schema belongs to. `TTipoServidor` shares its name with the
// connection file's enumeration, so it is only ever named with its group,
// Types::Servidores::TTipoServidor; the other names are also offered unqualified.

#include <QString>

#include <cstdint>
#include <functional>

namespace Types::Servidores {

enum class TTipoServidor : std::uint8_t {
    tsIndefinido = 0,
    tsEscritorio = 1,
    tsLoja = 2,
};

struct TFilial {
    std::int32_t ID = 0;  // 0 = none
    QString Nome;
    QString CNPJ;  // as stored on the server, punctuation and all

    void Reset();

    friend bool operator==(const TFilial&, const TFilial&) = default;
};

struct TServidor {
    QString IP;  // host name or dotted IPv4 address
    QString Usuario;
    QString Senha;
    QString Database;
    TTipoServidor Tipo = TTipoServidor::tsIndefinido;
    TFilial Filial;

    void Reset();
    // The address as a key of three digits per part, so that 10.0.0.9 sorts before 10.0.0.10.
    QString IPFormat() const;
    // One host can carry several schemas: the list is ordered by address, then schema.
    QString ComparerString() const;

    friend bool operator==(const TServidor&, const TServidor&) = default;
};

// Raised by the server list when the user picks a server; the handler may change the record.
using TNotifyServidorSelecionado = std::function<void(int Index, TServidor& Servidor)>;

static_assert(sizeof(TTipoServidor) == 1);

}  // namespace Types::Servidores

using Types::Servidores::TFilial;
using Types::Servidores::TNotifyServidorSelecionado;
using Types::Servidores::TServidor;
