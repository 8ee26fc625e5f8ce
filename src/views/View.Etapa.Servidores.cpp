#include "View.Etapa.Servidores.h"

#include "Service.Messages.h"
#include "View.EsperaRede.h"

TViewEtapaServidores::~TViewEtapaServidores() = default;

bool TViewEtapaServidores::ServidorValido(TEsperaRede& Espera, const TServidor& Servidor, const TValidacao& Validacao)
{
    const QString aviso = ServerService::AvisoValidacao(Espera.Executar<ServerService::TValidacao>(
        [Servidor, Validacao](const TEsperaRede::TToken& Token) { return Validacao(Servidor, Token); }));
    if (aviso.isEmpty())
        return true;
    Messages::Warning(aviso);
    return false;
}
