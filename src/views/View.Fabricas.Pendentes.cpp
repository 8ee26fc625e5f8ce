// The factories of step 1 and step 5 until their views join the build: each view's unit
// defines its own function, and this file goes away.
#include "View.Etapa.Pendente.h"
#include "View.Principal.Fabricas.h"

TViewEtapaServidores* CriarViewEtapaServidoresAutomatico(QWidget* AOwner)
{
    return new TViewEtapaPendente(AOwner, QStringLiteral("Passo 1 de 6 - Selecione o servidor"));
}

TViewEtapaServidores* CriarViewEtapaServidoresAvancado(QWidget* AOwner)
{
    return new TViewEtapaPendente(AOwner, QStringLiteral("Passo 1 de 5 - Informe os dados do servidor"));
}

TViewEtapa* CriarViewEtapaConfiguracao(QWidget* AOwner)
{
    return new TViewEtapaPendente(AOwner, QStringLiteral("Passo 5 de 6 - Criando e configurando o terminal"));
}
