#include "App.Iniciar.h"

#include "Service.Messages.Qt.h"
#include "View.Imagens.h"
#include "View.MensagemPerdaConexao.h"
#include "View.Principal.h"
#include "View.SistemaOperacionalObsoleto.h"

#include <QApplication>

void InstalarJanelas()
{
    TMessagesQt::Instalar();
    TViewSistemaOperacionalObsoleto::Instalar();
    TViewMensagemPerdaConexao::Instalar();
}

int IniciarAplicacao(QApplication& app)
{
    // The name only: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Instalador de Terminais"));
    QApplication::setWindowIcon(TImagens::IconeAplicativo());
    InstalarJanelas();
    TViewPrincipal window;
    if (!window.VersaoAceita())
        return 0;
    window.show();
    return app.exec();
}
