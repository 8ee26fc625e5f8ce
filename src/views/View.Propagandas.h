#pragma once
// The slideshow shown while the wizard waits on long work: two promotional pictures that
// alternate every 10 seconds, and a small button that pauses and resumes the show. The
// waiting step places it in one of its panels, filling it, and destroys it when the wait ends
// (stop the timer first with Parar).

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

class TViewPropagandas : public QWidget {
    Q_OBJECT
public:
    enum class TPropaganda : std::uint8_t { prImagem1 = 0, prImagem2 = 1 };

    explicit TViewPropagandas(QWidget* AOwner = nullptr);

    TPropaganda Propaganda() const { return FPropaganda; }
    bool Rodando() const;
    void Parar();

    void TimerPropagandaTimer();
    void ButtonPauseClick();

    static constexpr int Intervalo = 10000;

    QLabel* ImagePropaganda = nullptr;
    QPixmap ImagePropaganda1;
    QPixmap ImagePropaganda2;
    QTimer* TimerPropaganda = nullptr;
    QToolButton* ButtonPause = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AtualizarBotao();

    TPropaganda FPropaganda = TPropaganda::prImagem2;
    bool FBotaoDestacado = false;
};
