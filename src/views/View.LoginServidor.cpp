#include "View.LoginServidor.h"

#include "Service.Conexao.Limitada.h"
#include "Service.Database.h"
#include "Service.Messages.h"
#include "View.Estilo.h"
#include "View.IndicadorOcupado.h"
#include "View.Principal.h"
#include "View.Rotulo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TViewLoginServidor::TViewLoginServidor(QWidget* Owner, const QString& Servidor) : QDialog(Owner), FServidor(Servidor)
{
    setObjectName(QStringLiteral("ViewLoginServidor"));
    setWindowTitle(QStringLiteral("Login Servidor"));
    Estilo::FundoBranco(this);
    auto* grade = new QGridLayout(this);
    auto* rotuloServidor = new TRotulo(QStringLiteral("Servidor:"), this);
    rotuloServidor->setFont(Estilo::FonteNegrito(font()));
    lblServidor = new TRotulo(Servidor, this);
    lblServidor->setObjectName(QStringLiteral("lblServidor"));
    edtUsuario = new QLineEdit(QStringLiteral("root"), this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    btnConectar = new QPushButton(QStringLiteral("Conectar"), this);
    btnConectar->setObjectName(QStringLiteral("btnConectar"));
    btnConectar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    grade->addWidget(rotuloServidor, 0, 0);
    grade->addWidget(lblServidor, 0, 1);
    grade->addWidget(new TRotulo(QStringLiteral("Usuário:"), this), 1, 0);
    grade->addWidget(edtUsuario, 1, 1);
    grade->addWidget(new TRotulo(QStringLiteral("Senha:"), this), 2, 0);
    grade->addWidget(edtSenha, 2, 1);
    Indicador = new TIndicadorOcupado(this);
    Indicador->setObjectName(QStringLiteral("Indicador"));
    Indicador->setFixedSize(28, 28);
    // The dialog keeps its size whether or not a try is under way.
    QSizePolicy politica = Indicador->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    Indicador->setSizePolicy(politica);
    Indicador->hide();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Indicador);
    botoes->addStretch();
    botoes->addWidget(btnConectar);
    botoes->addWidget(btnCancelar);
    grade->addLayout(botoes, 3, 0, 1, 2);
    grade->setSizeConstraint(QLayout::SetFixedSize);
    FEspera = std::make_unique<TEsperaRede>(this, Indicador);
    // "Cancelar" stays enabled: it is how the person gives up on a host that does not answer.
    FEspera->SetControles({edtUsuario, edtSenha, btnConectar});
    connect(btnConectar, &QPushButton::clicked, this, [this] { TViewPrincipal::Protegido([this] { btnConectarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TViewLoginServidor::~TViewLoginServidor()
{
    FEspera.reset();
}

void TViewLoginServidor::reject()
{
    FEspera->Cancelar();
    QDialog::reject();
}

TViewLoginServidorResult TViewLoginServidor::Execute(QWidget* Owner, const QString& Servidor)
{
    TViewLoginServidor dialogo(Owner, Servidor);
    TViewLoginServidorResult resultado;
    if (dialogo.exec() == QDialog::Accepted) {
        resultado.Sucesso = true;
        resultado.Usuario = dialogo.edtUsuario->text();
        resultado.Senha = dialogo.edtSenha->text();
    }
    return resultado;
}

void TViewLoginServidor::btnConectarClick()
{
    if (edtUsuario->text().trimmed().isEmpty()) {
        Messages::Warning(QStringLiteral("Digite o usuário."));
        edtUsuario->setFocus();
        return;
    }
    if (edtSenha->text().trimmed().isEmpty()) {
        Messages::Warning(QStringLiteral("Digite a senha."));
        edtSenha->setFocus();
        return;
    }
    if (FEspera->Executando())
        return;
    const ConexaoLimitada::TTentativa tentativa = FEspera->Executar<ConexaoLimitada::TTentativa>(
        [param = TConnectionParam::Get(FServidor, QStringLiteral("atualizador"), edtUsuario->text(), edtSenha->text())](
            const TEsperaRede::TToken& Token) { return ConexaoLimitada::Tentar(param, Token); });
    if (!tentativa.Conectou) {
        edtUsuario->setFocus();
        // The client's own message, shown by the application's error report; the dialog stays.
        throw EInstalador(tentativa.Mensagem);
    }
    accept();
}

void TViewLoginServidor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        btnCancelar->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == edtSenha)
            btnConectar->click();
        else
            focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
