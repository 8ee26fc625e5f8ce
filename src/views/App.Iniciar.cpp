#include "App.Iniciar.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int IniciarAplicacao(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Instalador de Terminais"));
    QApplication::setApplicationDisplayName(QStringLiteral("Instalador de Terminais"));
    // The wizard's steps arrive with the views; until then the main window is an empty shell.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Assistente de instalação"));
    window.setCentralWidget(new QLabel(QStringLiteral("Assistente de instalação")));
    window.show();
    return app.exec();
}
