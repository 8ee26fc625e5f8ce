#pragma once
// The wizard's labels show their text as given: branch names from the server, error texts and
// failure descriptions are never read as markup, whatever they look like.

#include <QLabel>

class TRotulo : public QLabel {
public:
    explicit TRotulo(const QString& texto = {}, QWidget* parent = nullptr) : QLabel(texto, parent)
    {
        setTextFormat(Qt::PlainText);
    }
    explicit TRotulo(QWidget* parent) : TRotulo(QString(), parent) {}
};
