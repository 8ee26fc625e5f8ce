#pragma once
// The Windows version gate: the wizard refuses to run on versions older than Windows 7.
// The refusal dialog is a window of the user-interface library, which installs it here as a
// hook at start-up; without a hook a refused version is simply refused.

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

// The Windows version as far as the gate knows it; the values are fixed.
enum class TSOVersao : std::uint8_t {
    soWinUnknown,
    soWin32s,
    soWin95,
    soWin98,
    soWinME,
    soWinNT3,
    soWinNT4,
    soWin2000,
    soWinXP,
    soWinServer2003_XP64Pro,
    soWinVista,
    soWin7,
    soWin8,
    soWin8_1,
    soWin10,
};

// A set of versions, one bit per member.
class TSOVersoes {
public:
    constexpr TSOVersoes(std::initializer_list<TSOVersao> members)
    {
        for (const TSOVersao member : members)
            FBits |= Bit(member);
    }
    static constexpr TSOVersoes Range(TSOVersao first, TSOVersao last)
    {
        TSOVersoes set{};
        for (auto v = static_cast<int>(first); v <= static_cast<int>(last); ++v)
            set.FBits |= Bit(static_cast<TSOVersao>(v));
        return set;
    }
    constexpr bool Contains(TSOVersao member) const { return (FBits & Bit(member)) != 0; }

private:
    static constexpr std::uint32_t Bit(TSOVersao member) { return 1u << static_cast<unsigned>(member); }
    std::uint32_t FBits = 0;
};

// Refused: Win32s through Vista (and the server editions that report the same numbers).
inline constexpr TSOVersoes SO_OBSOLETOS = TSOVersoes::Range(TSOVersao::soWin32s, TSOVersao::soWinVista);

// The version from the three numbers Windows reports; only these count, so a server edition
// is its desktop twin.
TSOVersao SOVersaoFrom(int platformId, int major, int minor);

class TSistemaOperacionalObsoletoHelper {
public:
    using TExibirHook = std::function<bool(const QString& mensagem)>;

    // True when the wizard may run on this Windows version; for a refused one the refusal
    // dialog is shown and its result returned (false in practice).
    static bool VerificarSistemaOperacional();

    static TSOVersao GetSOVersao();
    static QString SOVersaoToString(TSOVersao SOVersao);
    static QString MontarMensagemObsoleto(const QString& SistemaOperacional);
    static bool ExibirSistemaOperacionalObsoleto(const QString& SistemaOperacional);

    // The refusal dialog; an empty hook takes it away again.
    static void SetExibirHook(TExibirHook hook);
};
