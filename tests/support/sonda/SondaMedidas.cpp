#include "SondaMedidas.h"

#include "../QtCompat.Gui.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QStackedLayout>
#include <QTextDocument>
#include <QWidget>

namespace sonda {

namespace {

QString TextoDe(const QWidget& widget)
{
    if (const auto* rotulo = qobject_cast<const QLabel*>(&widget))
        return rotulo->text();
    if (const auto* botao = qobject_cast<const QAbstractButton*>(&widget))
        return botao->text();
    if (const auto* campo = qobject_cast<const QLineEdit*>(&widget))
        return campo->text();
    return {};
}

QString Nome(const QWidget& widget)
{
    QString nome = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        nome += QLatin1Char('#') + widget.objectName();
    const QString texto = TextoDe(widget);
    if (!texto.isEmpty())
        nome += QStringLiteral(" \"%1\"").arg(texto.left(40));
    return nome;
}

QString Retangulo(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widgets of one window that a user may see: visible, not inside another window.
QList<const QWidget*> Visiveis(const QWidget& janela)
{
    QList<const QWidget*> widgets;
    for (const QWidget* widget : janela.findChildren<QWidget*>())
        if (widget->window() == &janela && widget->isVisibleTo(&janela))
            widgets << widget;
    return widgets;
}

// The scrolled content of a scroll area is meant to reach past its viewport.
bool ConteudoRolado(const QWidget& widget)
{
    const QWidget* pai = widget.parentWidget();
    const auto* area = pai ? qobject_cast<const QAbstractScrollArea*>(pai->parentWidget()) : nullptr;
    return area && area->viewport() == pai;
}

void ConferirTexto(const QWidget& widget, QStringList& problemas)
{
    const QRect dentro = widget.contentsRect();
    if (const auto* rotulo = qobject_cast<const QLabel*>(&widget)) {
        const QPixmap figura = QtCompat::PixmapDe(*rotulo);
        if (!figura.isNull()) {
            const QSize tamanho = figura.size() / figura.devicePixelRatio();
            if (tamanho.width() > dentro.width() || tamanho.height() > dentro.height())
                problemas << QStringLiteral("%1: its %2x%3 picture is cut by its contents %4")
                                 .arg(Nome(widget)).arg(tamanho.width()).arg(tamanho.height()).arg(Retangulo(dentro));
        }
        if (rotulo->text().isEmpty())
            return;
        // The widget's own metrics: those of the screen it is drawn on, at that screen's DPI.
        const QFontMetrics medida = rotulo->fontMetrics();
        if (rotulo->wordWrap() || Qt::mightBeRichText(rotulo->text())) {
            const int altura = rotulo->heightForWidth(rotulo->width());
            if (altura > rotulo->height())
                problemas << QStringLiteral("%1: its text needs %2 px of height, it has %3").arg(Nome(widget)).arg(altura).arg(rotulo->height());
            return;
        }
        // Cut text is ink outside the label: the glyphs' own height, not the line's, which some
        // fonts (Wine's substitutes at 96 DPI among them) report far taller than they draw.
        const int largura = medida.horizontalAdvance(rotulo->text());
        const int altura = medida.tightBoundingRect(rotulo->text()).height();
        if (largura > dentro.width() - 2 * rotulo->margin() || altura > dentro.height())
            problemas << QStringLiteral("%1: its text is %2x%3, its contents %4")
                             .arg(Nome(widget)).arg(largura).arg(altura).arg(Retangulo(dentro));
        return;
    }
    if (const auto* botao = qobject_cast<const QAbstractButton*>(&widget)) {
        if (botao->text().isEmpty())
            return;
        const QFontMetrics medida = botao->fontMetrics();
        const int largura = medida.horizontalAdvance(botao->text()) + (botao->icon().isNull() ? 0 : botao->iconSize().width());
        const int altura = medida.tightBoundingRect(botao->text()).height();
        if (largura > dentro.width() || altura > dentro.height())
            problemas << QStringLiteral("%1: its text is %2x%3, the button %4")
                             .arg(Nome(widget)).arg(largura).arg(altura).arg(Retangulo(dentro));
    }
}

// The widgets a layout places directly, through its nested layouts too.
void Colocados(const QLayout& layout, QList<const QWidget*>& widgets)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (const QWidget* widget = item->widget())
            widgets << widget;
        else if (const QLayout* interno = item->layout())
            Colocados(*interno, widgets);
    }
}

void ConferirSobreposicao(const QWidget& pai, const QWidget& janela, QStringList& problemas)
{
    const QLayout* layout = pai.layout();
    // The pages of a stack lie on one another by design.
    if (!layout || qobject_cast<const QStackedLayout*>(layout))
        return;
    QList<const QWidget*> colocados;
    Colocados(*layout, colocados);
    QList<const QWidget*> visiveis;
    for (const QWidget* widget : colocados)
        if (widget->isVisibleTo(&janela))
            visiveis << widget;
    for (int i = 0; i < visiveis.size(); ++i)
        for (int j = i + 1; j < visiveis.size(); ++j)
            if (visiveis[i]->geometry().intersects(visiveis[j]->geometry()))
                problemas << QStringLiteral("%1 %2 overlaps %3 %4")
                                 .arg(Nome(*visiveis[i]), Retangulo(visiveis[i]->geometry()), Nome(*visiveis[j]),
                                      Retangulo(visiveis[j]->geometry()));
}

}  // namespace

QJsonArray WidgetsVisiveis(const QWidget& janela)
{
    QJsonArray widgets;
    for (const QWidget* widget : Visiveis(janela)) {
        const QString texto = TextoDe(*widget);
        // Qt's own nameless widgets are the insides of others; the program's own classes count.
        const bool doPrograma = widget->metaObject()->className()[0] != 'Q';
        if (widget->objectName().isEmpty() && texto.isEmpty() && !doPrograma)
            continue;
        const QRect r(widget->mapTo(&janela, QPoint(0, 0)), widget->size());
        widgets.append(QJsonObject{{QStringLiteral("classe"), QString::fromLatin1(widget->metaObject()->className())},
                                   {QStringLiteral("nome"), widget->objectName()},
                                   {QStringLiteral("texto"), texto},
                                   {QStringLiteral("ret"), QJsonArray{r.x(), r.y(), r.width(), r.height()}}});
    }
    return widgets;
}

QStringList Problemas(const QWidget& janela)
{
    QStringList problemas;
    ConferirSobreposicao(janela, janela, problemas);
    for (const QWidget* widget : Visiveis(janela)) {
        const QWidget* pai = widget->parentWidget();
        // A one-pixel holder of the focus, kept out of sight on purpose, shows nothing to cut.
        const bool invisivel = widget->width() * widget->height() <= 1;
        if (!invisivel && !ConteudoRolado(*widget) && !pai->rect().contains(widget->geometry()))
            problemas << QStringLiteral("%1 %2 reaches outside %3 %4")
                             .arg(Nome(*widget), Retangulo(widget->geometry()), Nome(*pai), Retangulo(pai->rect()));
        ConferirTexto(*widget, problemas);
        ConferirSobreposicao(*widget, janela, problemas);
    }
    return problemas;
}

}  // namespace sonda
