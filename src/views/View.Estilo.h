#pragma once
// Colours, fonts and small look-and-feel helpers shared by every window of the wizard.
// Colours come as the system's 32-bit values with red in the low byte (0x00BBGGRR), so the
// numbers read the same here as in the rest of the product.

#include <QColor>
#include <QFont>

#include <cstdint>
#include <optional>

class QWidget;

class QProgressBar;

namespace Estilo {

// 0x00BBGGRR to a colour.
QColor CorVcl(std::uint32_t bgr);
// A colour back to 0x00BBGGRR.
std::uint32_t ParaVcl(const QColor& cor);

// A colour setting to the colour it names: 0x00BBGGRR as it is, or a system colour (highest
// bit set, the system's colour index in the low byte) as the palette now gives it. An index
// that names no system colour gives nothing.
std::optional<QColor> ResolverCor(std::uint32_t cor);

// The system's hyperlink (hot-light, hot-track) colour.
QColor CorLink();

inline constexpr std::uint32_t clBranco = 0xFFFFFF;
inline constexpr std::uint32_t clLinhaRodape = 0xDCDCDC;
inline constexpr std::uint32_t clTile = 0xF2F2F2;         // tile and information box background
inline constexpr std::uint32_t clTileHover = 0xE6E6E6;    // pointer over a tile
inline constexpr std::uint32_t clTilePressionado = 0xC0C0C0;
inline constexpr std::uint32_t clTileBorda = 0xC0C0C0;
inline constexpr std::uint32_t clTileMarcado = 0xFFF4EA;  // a marked tile
inline constexpr std::uint32_t clBordaPagina = 0xE0E0E0;  // light grey frame around a page

// Paints the widget's own background in the colour (it stops inheriting its parent's).
void PintarFundo(QWidget* widget, const QColor& cor);
void FundoBranco(QWidget* widget);

QFont FonteNegrito(const QFont& base);
QFont FonteTamanho(const QFont& base, int pixels, bool negrito = false);

// The thin bar of the waiting pages, running as a marquee (a range of 0 to 0).
QProgressBar* BarraEspera(QWidget* pai);

}  // namespace Estilo
