#pragma once
// The enumerations of the connection file, shared with the terminal's programs. They live in
// their own namespace because the installer has enumerations of the same names with other
// members (Types::Servidores::TTipoServidor, Types::Instalador::TTipoTerminal).

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace UConnectionTypes {

enum class TTipoServidor : std::uint8_t { tsLoja = 0, tsCentral = 1, tsEscritorioAdicional = 2, tsNotebook = 3 };

enum class TTipoTerminal : std::uint8_t { ttAdministrativo = 0, ttCaixa = 1, ttBalcao = 2, ttServidor = 3 };

// A set of terminal kinds in one byte, bit n for member n.
class TTipoTerminais {
public:
    constexpr TTipoTerminais() = default;
    constexpr TTipoTerminais(std::initializer_list<TTipoTerminal> tipos)
    {
        for (const TTipoTerminal tipo : tipos)
            FBits |= Bit(tipo);
    }

    constexpr bool Contains(TTipoTerminal tipo) const { return (FBits & Bit(tipo)) != 0; }
    constexpr void Include(TTipoTerminal tipo) { FBits |= Bit(tipo); }
    constexpr void Exclude(TTipoTerminal tipo) { FBits &= static_cast<std::uint8_t>(~Bit(tipo)); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr std::uint8_t Bits() const { return FBits; }

    friend constexpr bool operator==(TTipoTerminais, TTipoTerminais) = default;

private:
    static constexpr std::uint8_t Bit(TTipoTerminal tipo)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(tipo));
    }
    std::uint8_t FBits = 0;
};

static_assert(sizeof(TTipoTerminais) == 1);

}  // namespace UConnectionTypes

enum class TTipoBanco : std::uint8_t { tbIndefinido = 0, tbMySql4 = 1, tbMySql8 = 2, tbMariaDb = 3 };

class TConnectionTypes {
public:
    // "MySql4", "MySql8" or "MariaDb" in any letter case; any other text is tbIndefinido.
    static TTipoBanco StrToTipoBanco(const QString& Value);
};
