#pragma once
// The state of one installation as it travels from step to step: the chosen mode, the current
// step, the terminal kinds to set up and the failures met while building the terminal.
// `TTipoTerminal` shares its name with the connection file's enumeration, so it is only ever
// named with its group, Types::Instalador::TTipoTerminal; the other names are also offered
// unqualified because nothing else declares them.

#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace Types::Instalador {

enum class TModoInstalacao : std::uint8_t {
    miIndefinido = 0,
    miAutomatico = 1,
    miAvancado = 2,
};

enum class TEtapaInstalacao : std::uint8_t {
    eiInicial = 0,
    eiEtapa1_Servidores = 1,
    eiEtapa2_SelUsuario = 2,
    eiEtapa3_Autenticacao = 3,
    eiEtapa4_InformacoesAdicionais = 4,
    eiEtapa5_Configuracao = 5,
    eiEtapa6_Feedback = 6,
};

enum class TTipoTerminal : std::uint8_t {
    ttBalcao = 0,
    ttCaixa = 1,
    ttRetaguarda = 2,
};

// A set of terminal kinds in one byte, bit n standing for the member of value n, so that the
// byte reads the same as the set did in the program's earlier releases.
class TAtalhos {
public:
    constexpr TAtalhos() = default;
    constexpr TAtalhos(std::initializer_list<TTipoTerminal> tipos)
    {
        for (const auto tipo : tipos)
            Include(tipo);
    }

    static constexpr TAtalhos FromByte(std::uint8_t bits)
    {
        TAtalhos result;
        result.FBits = bits;
        return result;
    }
    // Every kind there is: the install-location step always sets them all up.
    static constexpr TAtalhos All()
    {
        return {TTipoTerminal::ttBalcao, TTipoTerminal::ttCaixa, TTipoTerminal::ttRetaguarda};
    }

    constexpr std::uint8_t ToByte() const { return FBits; }
    constexpr bool Contains(TTipoTerminal tipo) const { return (FBits & Bit(tipo)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr void Include(TTipoTerminal tipo) { FBits = static_cast<std::uint8_t>(FBits | Bit(tipo)); }
    constexpr void Exclude(TTipoTerminal tipo) { FBits = static_cast<std::uint8_t>(FBits & ~Bit(tipo)); }
    constexpr void Clear() { FBits = 0; }

    friend constexpr bool operator==(TAtalhos, TAtalhos) = default;

private:
    static constexpr std::uint8_t Bit(TTipoTerminal tipo)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(tipo));
    }

    std::uint8_t FBits = 0;
};

// One failure met while building the terminal, as the conclusion shows it.
struct TerroInstalacao {
    QString Titulo;
    QString Descricao;
    QString LinkArtigo;  // help article; empty when there is none

    void Reset();

    friend bool operator==(const TerroInstalacao&, const TerroInstalacao&) = default;
};

// In the order the failures were recorded; empty means the installation succeeded.
using TErrosInstalacao = QList<TerroInstalacao>;

static_assert(sizeof(TModoInstalacao) == 1 && sizeof(TEtapaInstalacao) == 1 && sizeof(TTipoTerminal) == 1);
static_assert(sizeof(TAtalhos) == 1);

}  // namespace Types::Instalador

using Types::Instalador::TAtalhos;
using Types::Instalador::TErrosInstalacao;
using Types::Instalador::TerroInstalacao;
using Types::Instalador::TEtapaInstalacao;
using Types::Instalador::TModoInstalacao;
