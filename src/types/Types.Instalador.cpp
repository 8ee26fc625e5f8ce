#include "Types.Instalador.h"

namespace Types::Instalador {

void TerroInstalacao::Reset()
{
    Titulo.clear();
    Descricao.clear();
    LinkArtigo.clear();
}

}  // namespace Types::Instalador
