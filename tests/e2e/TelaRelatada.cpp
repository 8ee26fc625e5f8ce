#include "TelaRelatada.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace e2e {

namespace {

QStringList Textos(const QJsonArray& valores)
{
    QStringList textos;
    for (const QJsonValue& valor : valores)
        textos << valor.toString();
    return textos;
}

QList<WidgetRelatado> Widgets(const QJsonArray& valores)
{
    QList<WidgetRelatado> widgets;
    for (const QJsonValue& valor : valores) {
        const QJsonObject objeto = valor.toObject();
        const QJsonArray r = objeto.value(QStringLiteral("ret")).toArray();
        widgets << WidgetRelatado{objeto.value(QStringLiteral("classe")).toString(), objeto.value(QStringLiteral("nome")).toString(),
                                  objeto.value(QStringLiteral("texto")).toString(),
                                  QRect(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt())};
    }
    return widgets;
}

}  // namespace

std::optional<WidgetRelatado> Janela::Widget(const QString& nomeOuTexto) const
{
    for (const WidgetRelatado& widget : Widgets)
        if (widget.Nome == nomeOuTexto)
            return widget;
    for (const WidgetRelatado& widget : Widgets)
        if (widget.Texto == nomeOuTexto)
            return widget;
    for (const WidgetRelatado& widget : Widgets)
        if (widget.Classe == nomeOuTexto)
            return widget;
    return std::nullopt;
}

Tela LerRelato(const QByteArray& linha)
{
    Tela tela;
    const QJsonArray janelas = QJsonDocument::fromJson(linha).object().value(QStringLiteral("janelas")).toArray();
    for (const QJsonValue& valor : janelas) {
        const QJsonObject objeto = valor.toObject();
        Janela janela;
        janela.Classe = objeto.value(QStringLiteral("classe")).toString();
        janela.Titulo = objeto.value(QStringLiteral("titulo")).toString();
        janela.Modal = objeto.value(QStringLiteral("modal")).toBool();
        janela.Ativa = objeto.value(QStringLiteral("ativa")).toBool();
        janela.Textos = Textos(objeto.value(QStringLiteral("textos")).toArray());
        for (const QJsonValue& botao : objeto.value(QStringLiteral("botoes")).toArray()) {
            janela.Botoes << botao.toObject().value(QStringLiteral("texto")).toString();
            if (botao.toObject().value(QStringLiteral("ativo")).toBool())
                janela.BotoesAtivos << janela.Botoes.last();
        }
        janela.Widgets = Widgets(objeto.value(QStringLiteral("widgets")).toArray());
        tela.Janelas << janela;
    }
    return tela;
}

std::optional<Janela> Tela::De(const QString& classe) const
{
    for (const Janela& janela : Janelas)
        if (janela.Classe == classe)
            return janela;
    return std::nullopt;
}

std::optional<Janela> Tela::Ativa() const
{
    for (const Janela& janela : Janelas)
        if (janela.Ativa)
            return janela;
    return std::nullopt;
}

QString Tela::Descricao() const
{
    QStringList partes;
    for (const Janela& j : Janelas)
        partes << QStringLiteral("%1 \"%2\"%3%4 %5 [%6]")
                      .arg(j.Classe, j.Titulo, j.Modal ? QStringLiteral(" modal") : QString(),
                           j.Ativa ? QStringLiteral(" active") : QString(), j.Textos.join(QStringLiteral(" | ")),
                           j.Botoes.join(QStringLiteral(", ")));
    return partes.isEmpty() ? QStringLiteral("(no window)") : partes.join(QStringLiteral("; "));
}

std::string RelatoDasTelas(const QList<Tela>& telas, const QString& saida)
{
    QStringList linhas;
    for (const Tela& tela : telas)
        linhas << tela.Descricao();
    return QStringLiteral("--- screens\n%1\n--- output\n%2").arg(linhas.join(QLatin1Char('\n')), saida).toStdString();
}

}  // namespace e2e
