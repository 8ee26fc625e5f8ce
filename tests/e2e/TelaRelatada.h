#pragma once
// The windows probe's report (tests/support/sonda), as the tests read it: the visible
// top-level windows at one moment, whichever build of the program drew them.

#include <QList>
#include <QRect>
#include <QStringList>

#include <optional>
#include <string>

namespace e2e {

// A widget of a window that the probe could name, in the window's coordinates.
struct WidgetRelatado {
    QString Classe;
    QString Nome;
    QString Texto;
    QRect Retangulo;
};

// One visible top-level window as the probe reported it.
struct Janela {
    QString Classe;
    QString Titulo;
    bool Modal = false;
    bool Ativa = false;
    QStringList Textos;   // its visible labels
    QStringList Botoes;   // its visible buttons
    QStringList BotoesAtivos;
    QList<WidgetRelatado> Widgets;

    // The visible widget of this object name, or else of this text, or else of this class.
    std::optional<WidgetRelatado> Widget(const QString& nomeOuTexto) const;
};

// Every visible top-level window at one moment.
struct Tela {
    QList<Janela> Janelas;

    // The window of this class, if one is visible.
    std::optional<Janela> De(const QString& classe) const;
    // The active window, if any.
    std::optional<Janela> Ativa() const;
    QString Descricao() const;
};

// One line of the probe's: the screen it reports.
Tela LerRelato(const QByteArray& linha);

// What a failed expectation shows: every screen seen, in order, and the program's output.
std::string RelatoDasTelas(const QList<Tela>& telas, const QString& saida);

}  // namespace e2e
