#include "View.Etapa.InformacoesAdicionais.h"

#include "Helper.LocalInstalacao.h"
#include "Service.Messages.h"
#include "View.CartaoServidor.h"
#include "View.Estilo.h"
#include "View.PainelTile.h"
#include "View.Principal.h"
#include "View.Rotulo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TViewEtapaInfoAdicional::TViewEtapaInfoAdicional(QWidget* AOwner, const TServidor& Servidor, TModoInstalacao)
    : TViewEtapa(AOwner), FServidor(Servidor)
{
    setObjectName(QStringLiteral("ViewEtapaInfoAdicional"));
    SetCaption(QStringLiteral("Passo 4 de 6 - Informações adicionais"));
    // The page sits in a light grey frame.
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    ShapeBorda = new TPainelTile(this);
    ShapeBorda->setObjectName(QStringLiteral("ShapeBorda"));
    ShapeBorda->SetCorFundo(Estilo::CorVcl(Estilo::clBranco));
    ShapeBorda->SetCorBorda(Estilo::CorVcl(Estilo::clBordaPagina));
    externo->addWidget(ShapeBorda);
    auto* layout = new QVBoxLayout(ShapeBorda);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);

    LabelServidor = new TRotulo(QStringLiteral("Servidor selecionado:"), this);
    LabelServidor->setObjectName(QStringLiteral("LabelServidor"));
    ScrollServidor = CriarScrollServidor(this);

    GroupLocal = new QGroupBox(QStringLiteral(" Local onde o terminal será instalado "), this);
    GroupLocal->setObjectName(QStringLiteral("GroupLocal"));
    auto* grupo = new QVBoxLayout(GroupLocal);
    grupo->setContentsMargins(16, 18, 16, 16);
    grupo->setSpacing(8);
    ComboLocal = new QComboBox(GroupLocal);
    ComboLocal->setObjectName(QStringLiteral("ComboLocal"));
    ComboLocal->setEditable(false);
    ComboLocal->setMinimumWidth(220);
    ComboLocal->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LabelLocalTitulo = new TRotulo(QStringLiteral("A aplicação será configurada em:"), GroupLocal);
    LabelLocalTitulo->setObjectName(QStringLiteral("LabelLocalTitulo"));
    LabelLocal = new TRotulo(QStringLiteral("C:\\SistemaVOQ\\"), GroupLocal);
    LabelLocal->setObjectName(QStringLiteral("LabelLocal"));
    LabelLocal->setFont(Estilo::FonteNegrito(LabelLocal->font()));
    LabelLocal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grupo->addWidget(ComboLocal, 0, Qt::AlignLeft);
    grupo->addSpacing(6);
    grupo->addWidget(LabelLocalTitulo);
    grupo->addWidget(LabelLocal);

    layout->addWidget(LabelServidor);
    layout->addWidget(ScrollServidor);
    layout->addSpacing(14);
    layout->addWidget(GroupLocal);
    layout->addStretch(1);

    // FormCreate
    FAtalhos.Clear();
    AdicionarCartaoServidor(ScrollServidor, FServidor, true);
    PreencherUnidades();
    connect(ComboLocal, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ComboLocalChange(); });
}

TViewEtapaInfoAdicional::~TViewEtapaInfoAdicional()
{
    RemoverCartoes(ScrollServidor);
}

QString TViewEtapaInfoAdicional::PastaInstalacao(const QString& Raiz)
{
    return TLocalInstalacao::PastaInstalacao(Raiz);
}

void TViewEtapaInfoAdicional::PreencherUnidades()
{
    ComboLocal->clear();
    // A person reads the drive as Windows names it; the item keeps the native root.
    const platform::Platform& os = platform::current();
    for (const platform::Drive& unidade : TLocalInstalacao::UnidadesFixas())
        ComboLocal->addItem(os.toWindowsPath(unidade.rootPath), unidade.rootPath);
    if (ComboLocal->count() == 0) {
        ComboLocal->addItem(QStringLiteral("C:\\"), QStringLiteral("C:\\"));
        ComboLocal->setCurrentIndex(-1);
    } else {
        const TViewPrincipal* principal = Principal();
        const QString local = principal ? principal->FLocal : QString();
        if (local.isEmpty()) {
            ComboLocal->setCurrentIndex(0);
        } else {
            // The drive the previous folder was built on: the folder less "SistemaVOQ\".
            const QString raiz = local.left(local.size() - (TLocalInstalacao::NomePasta().size() + 1));
            ComboLocal->setCurrentIndex(ComboLocal->findData(raiz, Qt::UserRole, Qt::MatchExactly));
        }
    }
    MostrarPasta();
}

void TViewEtapaInfoAdicional::MostrarPasta()
{
    FPasta = PastaInstalacao(ComboLocal->currentData().toString());
    LabelLocal->setText(platform::current().toWindowsPath(FPasta));
}

void TViewEtapaInfoAdicional::FormShow()
{
    Change();
}

bool TViewEtapaInfoAdicional::UnidadeEscolhida() const
{
    return !ComboLocal->currentText().trimmed().isEmpty();
}

bool TViewEtapaInfoAdicional::CanContinue() const
{
    return UnidadeEscolhida();
}

void TViewEtapaInfoAdicional::Change()
{
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(UnidadeEscolhida());
    FAtalhos = TAtalhos::All();
}

void TViewEtapaInfoAdicional::ComboLocalChange()
{
    Change();
    MostrarPasta();
}

QString TViewEtapaInfoAdicional::Local() const
{
    return FPasta.trimmed();
}

bool TViewEtapaInfoAdicional::Prosseguir()
{
    if (!UnidadeEscolhida()) {
        Messages::Info(QStringLiteral("Informe o local da instalação."));
        ComboLocal->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString pasta = FPasta;
    if (QFileInfo(pasta).isDir())
        return true;
    if (!Messages::Confirm(QStringLiteral("O diretório informado não existe, deseja criá-lo?"), true)) {
        ComboLocal->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const bool criada = TLocalInstalacao::CriarPasta(pasta);
    QCoreApplication::processEvents();
    if (criada)
        return true;
    Messages::Info(
        QStringLiteral("Não foi possível criar o caminho especificado. Verifique se há permissões na pasta."));
    ComboLocal->setFocus(Qt::OtherFocusReason);
    return false;
}
