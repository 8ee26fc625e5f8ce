// System colours in the settings' colour values: a value with its highest bit set names one
// of the system's colours by its index in the low byte (0x8000000F and 0xFF00000F both name
// the button face). Here it becomes the colour the application's palette now gives that role.
#include "View.Estilo.h"

#include <QApplication>
#include <QPalette>

#include <iterator>

namespace Estilo {

namespace {

struct TCorSistema {
    QPalette::ColorGroup Grupo;
    QPalette::ColorRole Papel;
};

// By index: scroll bar, desktop, active caption, inactive caption, menu, window, window frame,
// menu text, window text, caption text, active border, inactive border, application workspace,
// highlight, highlight text, button face, button shadow, grey text, button text, inactive
// caption text, button highlight, 3D dark shadow, 3D light, hint text, hint background, (none),
// hot-track, gradient active caption, gradient inactive caption, menu highlight, menu bar.
constexpr QPalette::ColorGroup A = QPalette::Active;
constexpr QPalette::ColorGroup I = QPalette::Inactive;
constexpr QPalette::ColorGroup D = QPalette::Disabled;
const TCorSistema kCoresSistema[] = {
    {A, QPalette::Button},      {A, QPalette::Dark},          {A, QPalette::Highlight},  {I, QPalette::Highlight},
    {A, QPalette::Window},      {A, QPalette::Base},          {A, QPalette::Shadow},     {A, QPalette::WindowText},
    {A, QPalette::Text},        {A, QPalette::HighlightedText}, {A, QPalette::Window},   {I, QPalette::Window},
    {A, QPalette::Mid},         {A, QPalette::Highlight},     {A, QPalette::HighlightedText}, {A, QPalette::Button},
    {A, QPalette::Dark},        {D, QPalette::Text},          {A, QPalette::ButtonText}, {I, QPalette::HighlightedText},
    {A, QPalette::Light},       {A, QPalette::Shadow},        {A, QPalette::Midlight},   {A, QPalette::ToolTipText},
    {A, QPalette::ToolTipBase}, {A, QPalette::NoRole},        {A, QPalette::Link},       {A, QPalette::Highlight},
    {I, QPalette::Highlight},   {A, QPalette::Highlight},     {A, QPalette::Window},
};

}  // namespace

std::optional<QColor> ResolverCor(std::uint32_t cor)
{
    if ((cor & 0x80000000u) == 0)
        return CorVcl(cor & 0xFFFFFF);
    const std::uint32_t indice = cor & 0xFF;
    if (indice >= std::size(kCoresSistema) || kCoresSistema[indice].Papel == QPalette::NoRole)
        return std::nullopt;
    const TCorSistema& sistema = kCoresSistema[indice];
    return QApplication::palette().color(sistema.Grupo, sistema.Papel);
}

}  // namespace Estilo
