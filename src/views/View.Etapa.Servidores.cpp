#include "View.Etapa.Servidores.h"

TViewEtapaServidores::~TViewEtapaServidores() = default;
