#pragma once
// The server login dialog "Login Servidor": the user types a MySQL user name and password for
// a host that refused the wizard's default credentials. "Conectar" tries them on the host's
// "atualizador" schema and closes the dialog only when they open it. The try runs on a worker;
// "Cancelar" (or closing the dialog) ends it at once.

#include "View.EsperaRede.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TIndicadorOcupado;

struct TViewLoginServidorResult {
    bool Sucesso = false;
    QString Usuario;
    QString Senha;
};

class TViewLoginServidor : public QDialog {
    Q_OBJECT
public:
    TViewLoginServidor(QWidget* Owner, const QString& Servidor);
    ~TViewLoginServidor() override;

    static TViewLoginServidorResult Execute(QWidget* Owner, const QString& Servidor);

    void btnConectarClick();

    QLabel* lblServidor = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QPushButton* btnConectar = nullptr;
    QPushButton* btnCancelar = nullptr;
    TIndicadorOcupado* Indicador = nullptr;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FServidor;
    std::unique_ptr<TEsperaRede> FEspera;
};
