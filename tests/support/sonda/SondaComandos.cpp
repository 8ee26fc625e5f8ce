#include "SondaComandos.h"

#include "SondaEntrada.h"
#include "SondaMedidas.h"

#include <QApplication>
#include <QJsonArray>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

namespace sonda {

namespace {

QWidget* Janela(const QString& classe)
{
    QWidget* escolhida = nullptr;
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (!janela->isVisible())
            continue;
        if (classe.isEmpty() ? janela->isActiveWindow() : classe == QLatin1String(janela->metaObject()->className()))
            return janela;
        // The window shown last is the topmost one where no window manager says otherwise.
        if (classe.isEmpty())
            escolhida = janela;
    }
    return escolhida;
}

QJsonObject Falha(const QString& tipo, const QString& erro)
{
    return {{QStringLiteral("resposta"), tipo}, {QStringLiteral("ok"), false}, {QStringLiteral("erro"), erro}};
}

QJsonObject Entregar(const QString& tipo, const QJsonObject& pedido, QWidget& janela)
{
    if (!EntregaEntrada())
        return Falha(tipo, QStringLiteral("this probe delivers no input: type on the keyboard driver"));
    QWindow* nativa = janela.windowHandle();
    if (!nativa)
        return Falha(tipo, QStringLiteral("the window has no native window"));
    if (tipo == QLatin1String("tecla")) {
        EntregarTecla(nativa, pedido.value(tipo).toInt(), pedido.value(QStringLiteral("texto")).toString());
    } else if (tipo == QLatin1String("digitar")) {
        for (const QChar c : pedido.value(tipo).toString())
            EntregarTecla(nativa, c.toUpper().unicode(), QString(c));
    } else {
        const QJsonArray coordenadas = pedido.value(tipo).toArray();
        const QPoint ponto(coordenadas.at(0).toInt(), coordenadas.at(1).toInt());
        // What the click lands on, for the test to see where it went.
        const QWidget* alvo = janela.childAt(ponto);
        EntregarClique(nativa, ponto);
        return {{QStringLiteral("resposta"), tipo}, {QStringLiteral("ok"), true},
                {QStringLiteral("alvo"), alvo ? alvo->objectName() + QLatin1Char(':') + QLatin1String(alvo->metaObject()->className()) : QString()},
                {QStringLiteral("janela"), QStringLiteral("%1,%2 %3x%4").arg(nativa->x()).arg(nativa->y()).arg(nativa->width()).arg(nativa->height())}};
    }
    return {{QStringLiteral("resposta"), tipo}, {QStringLiteral("ok"), true}};
}

}  // namespace

QJsonObject Atender(const QJsonObject& pedido)
{
    static const QStringList tipos{QStringLiteral("tecla"), QStringLiteral("digitar"), QStringLiteral("clique"),
                                   QStringLiteral("medir"), QStringLiteral("foto")};
    QString tipo;
    for (const QString& t : tipos)
        if (pedido.contains(t))
            tipo = t;
    if (tipo.isEmpty())
        return Falha(QString(), QStringLiteral("unknown request"));
    QWidget* janela = Janela(pedido.value(QStringLiteral("janela")).toString());
    if (!janela)
        return Falha(tipo, QStringLiteral("no such window is visible"));
    // A widget whose size hint has just changed (a combo box given its items) has asked for a
    // layout pass that may still wait behind this request: the window is measured and pictured
    // as the next paint will show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (tipo == QLatin1String("medir"))
        return {{QStringLiteral("resposta"), tipo}, {QStringLiteral("ok"), true},
                {QStringLiteral("problemas"), QJsonArray::fromStringList(Problemas(*janela))},
                {QStringLiteral("dpi"), qRound(janela->logicalDpiX() * janela->devicePixelRatioF())}};
    if (tipo == QLatin1String("foto"))
        return {{QStringLiteral("resposta"), tipo},
                {QStringLiteral("ok"), janela->grab().save(pedido.value(tipo).toString(), "PNG")}};
    return Entregar(tipo, pedido, *janela);
}

}  // namespace sonda
