#pragma once
// The list of the failures recorded while the terminal was built, one panel per failure,
// reached from the conclusion and leading back to it.

#include "Types.Instalador.h"
#include "View.Etapa.h"
#include "View.RodaAcumulada.h"

class QFrame;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class TViewErrosInstalacao : public TViewEtapa {
    Q_OBJECT
public:
    TViewErrosInstalacao(QWidget* AOwner, const TErrosInstalacao& Erros);
    ~TViewErrosInstalacao() override;

    void FormShow() override;
    void ButtonVoltarClick();

    // The failure panels, in the order of the list.
    QList<QFrame*> Paineis() const { return FPaineis; }

    QPushButton* ButtonVoltar = nullptr;
    QScrollArea* ScrollErros = nullptr;

    static constexpr int PassoRolagem = 17;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TErrosInstalacao FErros;
    QWidget* FConteudo = nullptr;
    QVBoxLayout* FLista = nullptr;
    QList<QFrame*> FPaineis;
    TRodaAcumulada FRoda{PassoRolagem};
};
