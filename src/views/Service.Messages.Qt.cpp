#include "Service.Messages.Qt.h"

#include "Threading.HandOver.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

std::shared_ptr<TMessagesQt> TMessagesQt::Instalar()
{
    auto hook = std::make_shared<TMessagesQt>();
    Messages::SetHook(hook);
    return hook;
}

bool TMessagesQt::Confirm(const QString& Value, bool DefaultYes)
{
    return Mostrar(TTipoMensagem::tmConfirm, Value, DefaultYes);
}

void TMessagesQt::Error(const QString& Value)
{
    Mostrar(TTipoMensagem::tmError, Value, false);
}

void TMessagesQt::Info(const QString& Value)
{
    Mostrar(TTipoMensagem::tmInfo, Value, false);
}

void TMessagesQt::Warning(const QString& Value)
{
    Mostrar(TTipoMensagem::tmWarning, Value, false);
}

QString TMessagesQt::Titulo(TTipoMensagem Tipo)
{
    switch (Tipo) {
    case TTipoMensagem::tmConfirm:
        return QStringLiteral("Confirmação");
    case TTipoMensagem::tmError:
        return QStringLiteral("Erro");
    case TTipoMensagem::tmInfo:
        return QStringLiteral("Informação");
    case TTipoMensagem::tmWarning:
        return QStringLiteral("Atenção");
    }
    return {};
}

bool TMessagesQt::Mostrar(TTipoMensagem Tipo, const QString& Value, bool DefaultYes)
{
    // A box is a window: a worker thread hands it to the user-interface thread and waits.
    bool resposta = false;
    HandOver::Call(QCoreApplication::instance(), [&] { resposta = MostrarCaixa(Tipo, Value, DefaultYes); });
    return resposta;
}

bool TMessagesQt::MostrarCaixa(TTipoMensagem Tipo, const QString& Value, bool DefaultYes)
{
    QMessageBox::Icon icone = QMessageBox::Information;
    switch (Tipo) {
    case TTipoMensagem::tmConfirm:
        icone = QMessageBox::Question;
        break;
    case TTipoMensagem::tmError:
        icone = QMessageBox::Critical;
        break;
    case TTipoMensagem::tmInfo:
        icone = QMessageBox::Information;
        break;
    case TTipoMensagem::tmWarning:
        icone = QMessageBox::Warning;
        break;
    }
    QMessageBox caixa(icone, Titulo(Tipo), Value, QMessageBox::NoButton, QApplication::activeWindow());
    caixa.setTextFormat(Qt::PlainText);  // error texts of the server are shown as given
    caixa.setObjectName(QStringLiteral("Messages"));
    if (Tipo != TTipoMensagem::tmConfirm) {
        caixa.setStandardButtons(QMessageBox::Ok);
        caixa.setDefaultButton(QMessageBox::Ok);
        caixa.exec();
        return false;
    }
    QPushButton* sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* nao = caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    caixa.setDefaultButton(DefaultYes ? sim : nao);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}
