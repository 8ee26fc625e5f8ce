#pragma once
// How the driver builds the views of the steps whose units live apart from it: step 1 (the
// server search, automatic or manual) and step 5 (building the terminal's environment).
// Each of those units defines its Criar... function; the driver holds them in a
// TFabricasEtapas that tests may fill with views of their own.

#include <functional>

class QWidget;
class TViewEtapa;
class TViewEtapaServidores;

using TFabricaEtapaServidores = std::function<TViewEtapaServidores*(QWidget* AOwner)>;
using TFabricaEtapa = std::function<TViewEtapa*(QWidget* AOwner)>;

// Step 1, automatic mode ("Passo 1 de 6 - Selecione o servidor").
TViewEtapaServidores* CriarViewEtapaServidoresAutomatico(QWidget* AOwner);
// Step 1, manual mode ("Passo 1 de 5 - Informe os dados do servidor").
TViewEtapaServidores* CriarViewEtapaServidoresAvancado(QWidget* AOwner);
// Step 5 ("Passo 5 de 6 - Criando e configurando o terminal").
TViewEtapa* CriarViewEtapaConfiguracao(QWidget* AOwner);

struct TFabricasEtapas {
    TFabricaEtapaServidores ServidoresAutomatico = CriarViewEtapaServidoresAutomatico;
    TFabricaEtapaServidores ServidoresAvancado = CriarViewEtapaServidoresAvancado;
    TFabricaEtapa Configuracao = CriarViewEtapaConfiguracao;
};
