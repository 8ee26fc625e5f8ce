#include "View.CartaoServidor.h"

#include "View.Estilo.h"
#include "View.Imagens.h"

#include <QPainter>
#include <QScrollArea>

using Types::Servidores::TTipoServidor;

TViewCartaoServidor::TViewCartaoServidor(QWidget* AOwner, const TServidor& AServidor, bool ACustomDrawColors)
    : QWidget(AOwner), FServidor(AServidor), FCustomDrawColors(ACustomDrawColors)
{
    setObjectName(QStringLiteral("CartaoServidor"));
    setMinimumHeight(Altura);
    // Read-only: it takes neither clicks nor keys.
    setFocusPolicy(Qt::NoFocus);
}

QColor TViewCartaoServidor::CorFundo() const
{
    // Without its own colours the card takes the plain background of the list it lies in.
    return FCustomDrawColors ? QColor(234, 244, 255) : palette().color(QPalette::Window);
}

QPen TViewCartaoServidor::Borda() const
{
    // The single card is the selected one: a solid pen in the hot-track colour.
    return QPen(FCustomDrawColors ? Estilo::CorLink() : CorFundo(), 1, Qt::SolidLine);
}

QString TViewCartaoServidor::Titulo(const TServidor& Servidor)
{
    return Servidor.Database.trimmed().left(100);
}

QString TViewCartaoServidor::Descricao(const TServidor& Servidor)
{
    QString texto = QStringLiteral("IP ") + Servidor.IP;
    if (Servidor.Tipo == TTipoServidor::tsEscritorio)
        texto += QStringLiteral(" - Servidor de escritório");
    else if (Servidor.Tipo == TTipoServidor::tsLoja)
        texto += QStringLiteral(" - Servidor de loja");
    return texto.left(200);
}

QString TViewCartaoServidor::FormatarCNPJ(const QString& CNPJ)
{
    return CNPJ.mid(0, 2) + QLatin1Char('.') + CNPJ.mid(2, 3) + QLatin1Char('.') + CNPJ.mid(5, 3) + QLatin1Char('/') +
           CNPJ.mid(8, 4) + QLatin1Char('-') + CNPJ.mid(12, 2);
}

QString TViewCartaoServidor::Filial(const TServidor& Servidor)
{
    return (QString::number(Servidor.Filial.ID) + QStringLiteral(" - ") + Servidor.Filial.Nome +
            QStringLiteral(" - CNPJ: ") + FormatarCNPJ(Servidor.Filial.CNPJ))
        .left(200);
}

void TViewCartaoServidor::PintarCartao(QPainter& Painter, const QRect& Area, const TServidor& Servidor,
                                       const QColor& Fundo, const QPen& Borda, const QFont& Fonte)
{
    Painter.save();
    Painter.setPen(Borda.style() == Qt::NoPen ? QPen(Qt::NoPen) : Borda);
    Painter.setBrush(Fundo);
    Painter.drawRect(Area.adjusted(0, 0, -1, -1));
    const QPoint origem = Area.topLeft();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawPixmap(QRect(origem + QPoint(7, 7), QSize(60, 60)), TImagens::Servidor());
    Painter.setPen(QColor(0xC8, 0xCF, 0xD8));
    Painter.drawLine(origem + QPoint(75, 10), origem + QPoint(75, Altura - 11));

    const int x = 86;
    const int largura = Area.width() - x - 8;
    QFont negrito = Fonte;
    negrito.setBold(true);
    Painter.setPen(QColor(0x22, 0x22, 0x22));
    Painter.setFont(negrito);
    const auto linha = [&](int y, const QString& texto) {
        const QRect retangulo(origem + QPoint(x, y), QSize(largura, 20));
        Painter.drawText(retangulo, Qt::AlignLeft | Qt::AlignVCenter,
                         Painter.fontMetrics().elidedText(texto, Qt::ElideRight, largura));
    };
    linha(6, Titulo(Servidor));
    Painter.setFont(Fonte);
    Painter.setPen(QColor(0x44, 0x44, 0x44));
    linha(27, Descricao(Servidor));
    linha(48, Filial(Servidor));
    Painter.restore();
}

void TViewCartaoServidor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PintarCartao(painter, QRect(0, 0, Largura, Altura), FServidor, CorFundo(), Borda(), font());
}

QScrollArea* CriarScrollServidor(QWidget* AOwner)
{
    auto* scroll = new QScrollArea(AOwner);
    scroll->setObjectName(QStringLiteral("ScrollServidor"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(TViewCartaoServidor::Altura + 2);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Estilo::FundoBranco(scroll->viewport());
    return scroll;
}

TViewCartaoServidor* AdicionarCartaoServidor(QScrollArea* AScroll, const TServidor& AServidor, bool ACustomDrawColors)
{
    RemoverCartoes(AScroll);
    auto* cartao = new TViewCartaoServidor(AScroll, AServidor, ACustomDrawColors);
    AScroll->setWidget(cartao);
    AScroll->setWidgetResizable(true);
    return cartao;
}

void RemoverCartoes(QScrollArea* AScroll)
{
    delete AScroll->takeWidget();
}
