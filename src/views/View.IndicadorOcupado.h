#pragma once
// A busy indicator: dots circling while work runs elsewhere.

#include <QWidget>

class QTimer;

class TIndicadorOcupado : public QWidget {
    Q_OBJECT
public:
    explicit TIndicadorOcupado(QWidget* parent = nullptr);

    void Iniciar();
    void Parar();
    bool Ativo() const;

    void SetCor(const QColor& cor);

    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* FTimer;
    QColor FCor;
    int FPasso = 0;
};
