#include "View.Etapa.Servidores.Avancado.h"

#include "Helper.Configuracao.h"
#include "Helper.Constantes.h"
#include "Platform.h"
#include "Service.Conexao.Limitada.h"
#include "Service.Database.h"
#include "Service.Messages.h"
#include "View.Estilo.h"
#include "View.Frame.Servidores.h"
#include "View.Imagens.h"
#include "View.IndicadorOcupado.h"
#include "View.LabelClicavel.h"
#include "View.LoginServidor.h"
#include "View.Principal.Fabricas.h"
#include "View.Principal.h"
#include "View.Rotulo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TViewEtapaServidoresAvancado::TViewEtapaServidoresAvancado(QWidget* AOwner)
    : TViewEtapaServidores(AOwner), UsuarioPadrao(TConfiguracao::DatabaseUsuario()), SenhaPadrao(TConfiguracao::DatabaseSenha())
{
    setObjectName(QStringLiteral("ViewEtapaServidoresAvancado"));
    SetCaption(QStringLiteral("Passo 1 de 5 - Informe os dados do servidor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addWidget(new TRotulo(QStringLiteral("Nome ou IP do servidor:"), this));
    auto* linha = new QHBoxLayout;
    EditHost = new QLineEdit(this);
    EditHost->setObjectName(QStringLiteral("EditHost"));
    EditHost->installEventFilter(this);
    ButtonPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    ButtonPesquisar->setObjectName(QStringLiteral("ButtonPesquisar"));
    linha->addWidget(EditHost, 1);
    linha->addWidget(ButtonPesquisar);
    layout->addLayout(linha);

    LabelQuantidade = new TRotulo(this);
    LabelQuantidade->setObjectName(QStringLiteral("LabelQuantidade"));
    LabelQuantidade->hide();
    LabelAguarde = new TRotulo(QStringLiteral("Aguarde, buscando o servidor informado..."), this);
    LabelAguarde->setObjectName(QStringLiteral("LabelAguarde"));
    LabelAguarde->setFont(Estilo::FonteNegrito(font()));
    LabelAguarde->hide();
    IndicadorAguarde = new TIndicadorOcupado(this);
    IndicadorAguarde->setObjectName(QStringLiteral("IndicadorAguarde"));
    IndicadorAguarde->hide();
    ScrollServidores = new QScrollArea(this);
    ScrollServidores->setObjectName(QStringLiteral("ScrollServidores"));
    ScrollServidores->setFrameShape(QFrame::NoFrame);
    Estilo::FundoBranco(ScrollServidores->viewport());
    ScrollServidores->hide();
    PanelNaoEncontrado = new TRotulo(QStringLiteral("Nenhum servidor encontrado."), this);
    PanelNaoEncontrado->setObjectName(QStringLiteral("PanelNaoEncontrado"));
    PanelNaoEncontrado->hide();

    PanelAjuda = new QWidget(this);
    PanelAjuda->setObjectName(QStringLiteral("PanelAjuda"));
    auto* ajuda = new QHBoxLayout(PanelAjuda);
    ajuda->setSpacing(8);
    ImageAjuda = new TRotulo(PanelAjuda);
    ImageAjuda->setObjectName(QStringLiteral("ImageAjuda"));
    ImageAjuda->setPixmap(TImagens::Ajuda());
    ajuda->addWidget(ImageAjuda);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(new TRotulo(QStringLiteral("Não sabe como localizar o IP do servidor?"), PanelAjuda));
    LabelAjudaLink = TLabelClicavel::Link(QStringLiteral("Acompanhe o passo a passo."), PanelAjuda);
    LabelAjudaLink->setObjectName(QStringLiteral("LabelAjudaLink"));
    textos->addWidget(LabelAjudaLink, 0, Qt::AlignLeft);
    ajuda->addLayout(textos);
    ajuda->addStretch();

    auto* aguarde = new QHBoxLayout;
    aguarde->addWidget(LabelAguarde);
    aguarde->addWidget(IndicadorAguarde);
    aguarde->addStretch();
    layout->addLayout(aguarde);
    layout->addWidget(LabelQuantidade);
    layout->addWidget(ScrollServidores, 1);
    layout->addWidget(PanelNaoEncontrado);
    layout->addStretch();
    layout->addWidget(PanelAjuda);

    FEspera = std::make_unique<TEsperaRede>(this, IndicadorAguarde);

    connect(EditHost, &QLineEdit::textChanged, PanelNaoEncontrado, &QWidget::hide);
    connect(ButtonPesquisar, &QPushButton::clicked, this,
            [this] { TViewPrincipal::Protegido([this] { ButtonPesquisarClick(); }); });
    connect(static_cast<TLabelClicavel*>(LabelAjudaLink), &TLabelClicavel::Clicked, this,
            [this] { LabelAjudaLinkClick(); });
}

TViewEtapaServidoresAvancado::~TViewEtapaServidoresAvancado()
{
    FEspera.reset();
    RemoveAllControls(ScrollServidores);
}

void TViewEtapaServidoresAvancado::PrepararEspera()
{
    QList<QPointer<QWidget>> controles{EditHost, ButtonPesquisar, ScrollServidores};
    if (TViewPrincipal* principal = Principal())
        controles.append(principal->ButtonProximo);
    FEspera->SetControles(controles);
}

// Leaving the step, or the wizard, ends a search or a check under way; the move goes on.
TNotifyEvent TViewEtapaServidoresAvancado::PassoAnterior()
{
    FEspera->Cancelar();
    return {};
}

TNotifyEvent TViewEtapaServidoresAvancado::Encerrar()
{
    return [this](QObject*) { FEspera->Cancelar(); };
}

void TViewEtapaServidoresAvancado::Cancelar()
{
    FEspera->Cancelar();
}

void TViewEtapaServidoresAvancado::FormShow()
{
    EditHost->setFocus();
}

bool TViewEtapaServidoresAvancado::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditHost && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ButtonPesquisar->click();
            return true;
        }
    }
    return TViewEtapaServidores::eventFilter(watched, event);
}

bool TViewEtapaServidoresAvancado::TryConnection(const QString& IP, QString& Usuario, QString& Senha)
{
    Usuario = UsuarioPadrao;
    Senha = SenhaPadrao;
    PrepararEspera();
    const ConexaoLimitada::TTentativa tentativa = FEspera->Executar<ConexaoLimitada::TTentativa>(
        [param = TConnectionParam::Get(IP, QStringLiteral("atualizador"), Usuario, Senha)](
            const TEsperaRede::TToken& Token) { return ConexaoLimitada::Tentar(param, Token); });
    const int codigo = tentativa.Codigo;
    const QString& mensagem = tentativa.Mensagem;
    if (tentativa.Conectou)
        return true;
    if (TDatabase::IsAutenticationError(codigo)) {
        if (!Messages::Confirm(QStringLiteral("Não foi possível conectar a este servidor utilizando-se das credenciais "
                                              "de acesso padrão do sistema Vesk VOQ.\r\n\r\nDeseja informar o usuário "
                                              "e senha do servidor de forma manual?"),
                               false))
            return false;
        const TViewLoginServidorResult resultado = TViewLoginServidor::Execute(this, IP);
        if (!resultado.Sucesso)
            return false;
        Usuario = resultado.Usuario;
        Senha = resultado.Senha;
        return true;
    }
    Messages::Error(ServerService::MensagemErroConexao(codigo, mensagem));
    return false;
}

void TViewEtapaServidoresAvancado::ButtonPesquisarClick()
{
    if (FEspera->Executando())
        return;
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(false);
    PanelNaoEncontrado->hide();
    LabelQuantidade->hide();
    ScrollServidores->hide();
    FServidorSelecionado = TServidor();
    FServidores.clear();
    if (EditHost->text().trimmed().isEmpty()) {
        Messages::Info(QStringLiteral("Informe o nome ou endereço de IP do servidor."));
        return;
    }
    LabelAguarde->show();
    RemoveAllControls(ScrollServidores);
    const QString host = EditHost->text();
    QString usuario;
    QString senha;
    try {
        if (TryConnection(host, usuario, senha)) {
            PrepararEspera();
            FServidores = FEspera->Executar<TServidores>([host, usuario, senha](const TEsperaRede::TToken& Token) {
                TServidores servidores = ServerService::GetAllIp(host, usuario, senha, Token);
                Token->CheckCanceled();
                ServerService::Sort(servidores);
                return servidores;
            });
        }
    } catch (...) {
        LabelAguarde->hide();
        throw;
    }
    LabelAguarde->hide();
    const int n = int(FServidores.size());
    if (n == 0) {
        PanelAjuda->show();
        PanelNaoEncontrado->show();
        EditHost->setFocus();
        EditHost->selectAll();
        return;
    }
    LabelQuantidade->setText(n == 1 ? QStringLiteral("1 banco de dados encontrado")
                                    : QString::number(n) + QStringLiteral(" bancos de dados encontrados"));
    LabelQuantidade->show();
    PanelAjuda->hide();
    AddFrame(ScrollServidores, new TViewFrameServidores(ScrollServidores, FServidores, true,
                                                        [this](int Index, TServidor& Servidor) {
                                                            SetServidorSelecionado(Index, Servidor);
                                                        }));
    ScrollServidores->show();
    FocusServidorControl(ScrollServidores);
}

void TViewEtapaServidoresAvancado::SetServidorSelecionado(int, const TServidor& Servidor)
{
    FServidorSelecionado = Servidor;
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(true);
}

bool TViewEtapaServidoresAvancado::Prosseguir()
{
    if (FServidorSelecionado.IP.trimmed().isEmpty()) {
        Messages::Info(QStringLiteral("Selecione um servidor para continuar."));
        return false;
    }
    if (FEspera->Executando())
        return false;
    PrepararEspera();
    return ServidorValido(*FEspera, FServidorSelecionado);
}

void TViewEtapaServidoresAvancado::LabelAjudaLinkClick()
{
    try {
        platform::current().openUrl(TConstantesVoqClass::GetUrlAjudaIpServidor());
    } catch (...) {
    }
}

TViewEtapaServidores* CriarViewEtapaServidoresAvancado(QWidget* AOwner)
{
    return new TViewEtapaServidoresAvancado(AOwner);
}
