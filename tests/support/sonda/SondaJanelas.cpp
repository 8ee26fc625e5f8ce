// The eyes of the tests that run the built installer as a user would: a Qt input plugin that
// the program's own QGuiApplication loads when the environment names it
// (QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=instaladorsonda:<local socket>). It writes, on
// that socket, one JSON line with the visible top-level windows each time they change: class,
// title, whether modal and active, and the texts of their visible labels and buttons.
//
// It only reads. It calls nothing of the program, presses nothing and answers nothing: the
// keys a test types reach the program through Qt's own Linux keyboard driver (evdevkeyboard),
// as those of any keyboard do. The program itself holds no code for its tests.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// A message box is a child of the window it covers; its texts are its own.
QJsonArray TextosVisiveis(const QWidget& janela)
{
    QJsonArray textos;
    for (const QLabel* rotulo : janela.findChildren<QLabel*>())
        if (rotulo->window() == &janela && rotulo->isVisibleTo(&janela) && !rotulo->text().isEmpty())
            textos.append(rotulo->text());
    return textos;
}

QJsonArray BotoesVisiveis(const QWidget& janela)
{
    QJsonArray botoes;
    for (const QAbstractButton* botao : janela.findChildren<QAbstractButton*>())
        if (botao->window() == &janela && botao->isVisibleTo(&janela) && !botao->text().isEmpty())
            botoes.append(QJsonObject{{QStringLiteral("texto"), botao->text()}, {QStringLiteral("ativo"), botao->isEnabled()}});
    return botoes;
}

class TSonda : public QObject {
public:
    explicit TSonda(const QString& caminho)
    {
        FSocket.connectToServer(caminho);
        // Loaded while the application starts: the test listens already, so this is at once.
        FSocket.waitForConnected(30000);
        FAgenda.setSingleShot(true);
        FAgenda.setInterval(0);
        connect(&FAgenda, &QTimer::timeout, this, [this] { Relatar(); });
        QCoreApplication::instance()->installEventFilter(this);
        FAgenda.start();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowTitleChange:
        case QEvent::EnabledChange:
        case QEvent::Paint:  // a label's new text shows as a paint
            if (objeto->isWidgetType() && !FAgenda.isActive())
                FAgenda.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Relatar()
    {
        QJsonArray janelas;
        for (const QWidget* janela : QApplication::topLevelWidgets()) {
            if (!janela->isVisible())
                continue;
            janelas.append(QJsonObject{
                {QStringLiteral("classe"), QString::fromLatin1(janela->metaObject()->className())},
                {QStringLiteral("titulo"), janela->windowTitle()},
                {QStringLiteral("modal"), janela->isModal()},
                {QStringLiteral("ativa"), janela->isActiveWindow()},
                {QStringLiteral("textos"), TextosVisiveis(*janela)},
                {QStringLiteral("botoes"), BotoesVisiveis(*janela)},
            });
        }
        const QByteArray linha = QJsonDocument(QJsonObject{{QStringLiteral("janelas"), janelas}}).toJson(QJsonDocument::Compact);
        if (linha == FUltima || FSocket.state() != QLocalSocket::ConnectedState)
            return;
        FUltima = linha;
        FSocket.write(linha + '\n');
        FSocket.flush();
    }

    QLocalSocket FSocket;
    QTimer FAgenda;
    QByteArray FUltima;
};

}  // namespace

class TSondaJanelasPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "sonda.json")
public:
    QObject* create(const QString& chave, const QString& especificacao) override
    {
        if (chave.compare(QStringLiteral("instaladorsonda"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new TSonda(especificacao);
    }
};

#include "SondaJanelas.moc"
