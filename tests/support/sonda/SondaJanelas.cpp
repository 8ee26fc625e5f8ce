// The eyes of the tests that run the built installer as a user would: a Qt input plugin that
// the program's own QGuiApplication loads when the environment names it
// (QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=instaladorsonda:<address>). The address is a
// local socket's name, or tcp:HOST:PORT where no local socket crosses (the Windows build under
// Wine, whose named pipes a Linux test cannot open). It writes there one JSON line with the
// visible top-level windows each time they change: class, title, whether modal and active,
// the texts of their visible labels and buttons and where their named widgets are.
//
// It calls nothing of the program and answers nothing on its own. A test may send it one
// JSON line per request (SondaComandos.h): input to deliver as the platform delivers a real
// device's (the Windows build only; on Linux the tests type on Qt's evdev keyboard), the
// measures of a window, or a picture of it. The program itself holds no code for its tests.
#include "SondaComandos.h"
#include "SondaMedidas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

#include <memory>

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

// Loaded while the application starts: the test listens already, so this is at once.
constexpr int kConexaoMs = 30000;

std::unique_ptr<QIODevice> Conectar(const QString& endereco)
{
    if (endereco.startsWith(QLatin1String("tcp:"))) {
        const QStringList partes = endereco.split(QLatin1Char(':'));
        auto socket = std::make_unique<QTcpSocket>();
        if (partes.size() == 3) {
            socket->connectToHost(partes[1], partes[2].toUShort());
            socket->waitForConnected(kConexaoMs);
        }
        return socket;
    }
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(endereco);
    socket->waitForConnected(kConexaoMs);
    return socket;
}

class TSonda : public QObject {
public:
    explicit TSonda(const QString& endereco) : FSocket(Conectar(endereco))
    {
        FAgenda.setSingleShot(true);
        FAgenda.setInterval(0);
        connect(&FAgenda, &QTimer::timeout, this, [this] { Relatar(); });
        connect(FSocket.get(), &QIODevice::readyRead, this, [this] { LerPedidos(); });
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
        case QEvent::Move:
        case QEvent::Resize:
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
    bool Conectado() const { return FSocket->isOpen() && FSocket->isWritable(); }

    void Escrever(const QJsonObject& objeto)
    {
        FSocket->write(QJsonDocument(objeto).toJson(QJsonDocument::Compact) + '\n');
        // Written at once: the program may end right after its last window goes.
        if (auto* local = qobject_cast<QLocalSocket*>(FSocket.get()))
            local->flush();
        else if (auto* tcp = qobject_cast<QTcpSocket*>(FSocket.get()))
            tcp->flush();
    }

    // Each request is answered after the events it queued are delivered, so the answer never
    // waits inside a modal loop that one of them opened.
    void LerPedidos()
    {
        while (FSocket->canReadLine()) {
            const QJsonObject pedido = QJsonDocument::fromJson(FSocket->readLine()).object();
            QTimer::singleShot(0, this, [this, pedido] { Escrever(sonda::Atender(pedido)); });
        }
    }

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
                {QStringLiteral("widgets"), sonda::WidgetsVisiveis(*janela)},
            });
        }
        const QJsonObject relato{{QStringLiteral("janelas"), janelas}};
        if (relato == FUltimo || !Conectado())
            return;
        FUltimo = relato;
        Escrever(relato);
    }

    std::unique_ptr<QIODevice> FSocket;
    QTimer FAgenda;
    QJsonObject FUltimo;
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
