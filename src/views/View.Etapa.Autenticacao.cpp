#include "View.Etapa.Autenticacao.h"

#include "Service.Messages.h"
#include "View.CartaoServidor.h"
#include "View.IndicadorOcupado.h"
#include "View.Principal.h"
#include "View.Rotulo.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

constexpr int kLarguraCampo = 280;
constexpr int kAlturaCampo = 28;

// What a key press may type into the user code: digits, and backspace, Enter and Escape,
// which edit or leave the field. A key that types nothing (arrows, Delete) is no character,
// and Tab and Shift+Tab move the focus as in any dialog (their "\t" types nothing here).
bool TeclaPermitidaNoCodigo(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return true;
    const QString texto = event->text();
    if (texto.isEmpty() || texto == QStringLiteral("\x7f"))
        return true;
    if (texto.size() != 1)
        return false;
    const QChar c = texto.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('\b') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\x1b');
}

}  // namespace

TViewEtapaAutenticacao::TViewEtapaAutenticacao(QWidget* AOwner, const TServidor& Servidor, int TipoUsuario)
    : TViewEtapa(AOwner), FServidor(Servidor), FTipoUsuario(TipoUsuario)
{
    setObjectName(QStringLiteral("ViewEtapaAutenticacao"));
    SetCaption(QStringLiteral("Passo 3 de 6 - Usuário responsável pela instalação"));

    LabelServidor = new TRotulo(QStringLiteral("Servidor selecionado:"), this);
    LabelServidor->setObjectName(QStringLiteral("LabelServidor"));
    ScrollServidor = CriarScrollServidor(this);
    AdicionarCartaoServidor(ScrollServidor, FServidor, true);

    LabelUsuario = new TRotulo(QStringLiteral("Usuário responsável pela instalação"), this);
    LabelUsuario->setObjectName(QStringLiteral("LabelUsuario"));
    EditUsuario = new QLineEdit(this);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    LabelSenha = new TRotulo(QStringLiteral("Senha"), this);
    LabelSenha->setObjectName(QStringLiteral("LabelSenha"));
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    EditSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    IndicadorAguarde = new TIndicadorOcupado(this);
    IndicadorAguarde->setObjectName(QStringLiteral("IndicadorAguarde"));
    IndicadorAguarde->hide();
    PosicionarCampos();
    FEspera = std::make_unique<TEsperaRede>(this, IndicadorAguarde);

    EditUsuario->installEventFilter(this);
    connect(EditUsuario, &QLineEdit::textChanged, this, [this] { EditUsuarioChange(); });
    connect(EditSenha, &QLineEdit::textChanged, this, [this] { EditSenhaChange(); });
    connect(EditUsuario, &QLineEdit::returnPressed, this, [this] {
        if (!ModoTime())
            EditSenha->setFocus(Qt::OtherFocusReason);
    });
    connect(EditSenha, &QLineEdit::returnPressed, this, [this] { FocarProximo(); });
    ReposicionarCampos();
}

TViewEtapaAutenticacao::~TViewEtapaAutenticacao()
{
    FEspera.reset();
    RemoverCartoes(ScrollServidor);
}

void TViewEtapaAutenticacao::PrepararEspera()
{
    QList<QPointer<QWidget>> controles{EditUsuario, EditSenha};
    if (TViewPrincipal* principal = Principal())
        controles.append(principal->ButtonProximo);
    FEspera->SetControles(controles);
}

// Leaving the step, or the wizard, ends a check under way; the move goes on.
TNotifyEvent TViewEtapaAutenticacao::PassoAnterior()
{
    FEspera->Cancelar();
    return {};
}

TNotifyEvent TViewEtapaAutenticacao::Encerrar()
{
    return [this](QObject*) { FEspera->Cancelar(); };
}

void TViewEtapaAutenticacao::Cancelar()
{
    FEspera->Cancelar();
}

// The form's positions, kept while the labels' text fits their height; the system's font at
// another size or with taller lines (a till at 125 % or 150 %, another Windows font) makes each
// label as tall as its text and moves what lies below it down by as much.
void TViewEtapaAutenticacao::PosicionarCampos()
{
    const int altura = std::max({AlturaRotulo, LabelServidor->sizeHint().height(), LabelUsuario->sizeHint().height(),
                                 LabelSenha->sizeHint().height()});
    const int acrescimo = altura - AlturaRotulo;
    LabelServidor->setGeometry(0, 0, LabelServidor->sizeHint().width(), altura);
    ScrollServidor->move(0, altura + 3);
    for (QLineEdit* edit : {EditUsuario, EditSenha})
        edit->resize(kLarguraCampo, std::max(kAlturaCampo, edit->sizeHint().height()));
    LabelUsuario->resize(std::max(kLarguraCampo + 100, LabelUsuario->sizeHint().width()), altura);
    LabelSenha->resize(std::max(kLarguraCampo, LabelSenha->sizeHint().width()), altura);
    const int extraCampo = EditUsuario->height() - kAlturaCampo;
    LabelUsuario->move(0, TopoLabelUsuario + acrescimo);
    EditUsuario->move(0, TopoEditUsuario + 2 * acrescimo);
    LabelSenha->move(0, TopoLabelSenha + 2 * acrescimo + extraCampo);
    EditSenha->move(0, TopoEditSenha + 3 * acrescimo + extraCampo);
    PosicionarIndicador();
}

// Beside the password field, wherever the mode put it.
void TViewEtapaAutenticacao::PosicionarIndicador()
{
    const int lado = EditSenha->height();
    IndicadorAguarde->setGeometry(EditSenha->geometry().right() + 8, EditSenha->y(), lado, lado);
}

void TViewEtapaAutenticacao::resizeEvent(QResizeEvent* event)
{
    TViewEtapa::resizeEvent(event);
    ScrollServidor->resize(width(), ScrollServidor->height());
}

void TViewEtapaAutenticacao::FormShow()
{
    ReposicionarCampos();
}

void TViewEtapaAutenticacao::ReposicionarCampos()
{
    if (ModoTime()) {
        LabelSenha->move(LabelUsuario->pos());
        LabelSenha->setText(QStringLiteral("Senha do dia"));
        EditSenha->move(EditUsuario->pos());
        PosicionarIndicador();
        LabelUsuario->hide();
        EditUsuario->hide();
        EditSenha->setFocus(Qt::OtherFocusReason);
        SetCaption(QStringLiteral("Passo 3 de 6 - Senha do dia para a instalação"));
        return;
    }
    EditUsuario->setFocus(Qt::OtherFocusReason);
    LabelSenha->setText(QStringLiteral("Senha"));
    PosicionarCampos();
    LabelUsuario->show();
    EditUsuario->show();
    SetCaption(QStringLiteral("Passo 3 de 6 - Usuário responsável pela instalação"));
}

bool TViewEtapaAutenticacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditUsuario) {
        if (event->type() == QEvent::KeyPress && !TeclaPermitidaNoCodigo(static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::FocusIn)
            EditUsuarioEnter();
    }
    return TViewEtapa::eventFilter(watched, event);
}

void TViewEtapaAutenticacao::EditUsuarioEnter()
{
    const QString texto = EditUsuario->text();
    if (!texto.isEmpty() && texto.trimmed() != QStringLiteral("*"))
        EditUsuario->setText(QString(texto).remove(QLatin1Char('*')));
}

void TViewEtapaAutenticacao::EditUsuarioChange()
{
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(!EditUsuario->text().trimmed().isEmpty());
}

void TViewEtapaAutenticacao::EditSenhaChange()
{
    if (!ModoTime())
        return;
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(!EditSenha->text().trimmed().isEmpty());
}

void TViewEtapaAutenticacao::FocarProximo()
{
    TViewPrincipal* principal = Principal();
    if (!principal)
        return;
    QPushButton* proximo = principal->ButtonProximo;
    if (proximo->isEnabled() && proximo->isVisibleTo(principal))
        proximo->setFocus(Qt::OtherFocusReason);
}

bool TViewEtapaAutenticacao::Prosseguir()
{
    if (FEspera->Executando())
        return false;
    FUsuario.Reset();
    PrepararEspera();
    return ModoTime() ? ProsseguirTime() : ProsseguirUsuario();
}

bool TViewEtapaAutenticacao::ProsseguirTime()
{
    FSenhaDoDia = FEspera->Executar<TDadosSenhaDoDia>(
        [servidor = FServidor, dados = FSenhaDoDia](const TEsperaRede::TToken& Token) {
            TDadosSenhaDoDia lidos = dados;
            AutenticacaoService::RecuperarCNPJData(servidor, lidos, Token);
            return lidos;
        });
    const TResultadoAutenticacao resultado = AutenticacaoService::AutenticarSenhaDoDia(FSenhaDoDia, EditSenha->text());
    if (!resultado.Aceito) {
        Messages::Info(resultado.Mensagem);
        EditSenha->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool TViewEtapaAutenticacao::ProsseguirUsuario()
{
    const TResultadoAutenticacao resultado = FEspera->Executar<TResultadoAutenticacao>(
        [servidor = FServidor, codigo = EditUsuario->text(), senha = EditSenha->text()](
            const TEsperaRede::TToken& Token) {
            return AutenticacaoService::AutenticarUsuario(servidor, codigo, senha, Token);
        });
    if (!resultado.Aceito) {
        Messages::Info(resultado.Mensagem);
        EditUsuario->setFocus(Qt::OtherFocusReason);
        return false;
    }
    FUsuario = resultado.Usuario;
    return true;
}
