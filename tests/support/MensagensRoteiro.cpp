#include "MensagensRoteiro.h"

bool TMensagensRoteiro::Confirm(const QString& Value, bool DefaultYes)
{
    Registrar(TTipoMensagem::tmConfirm, Value, DefaultYes);
    QMutexLocker lock(&FLock);
    if (FRespostas.empty())
        return DefaultYes;
    const bool resposta = FRespostas.front();
    FRespostas.pop_front();
    return resposta;
}

void TMensagensRoteiro::Registrar(TTipoMensagem Tipo, const QString& Value, bool DefaultYes)
{
    QMutexLocker lock(&FLock);
    FExibidas.append({Tipo, Value, DefaultYes});
}

void TMensagensRoteiro::ProximaResposta(bool Sim)
{
    QMutexLocker lock(&FLock);
    FRespostas.push_back(Sim);
}

QList<TMensagemExibida> TMensagensRoteiro::Exibidas() const
{
    QMutexLocker lock(&FLock);
    return FExibidas;
}

QStringList TMensagensRoteiro::Textos() const
{
    QStringList textos;
    for (const auto& mensagem : Exibidas())
        textos << mensagem.Texto;
    return textos;
}

void TMensagensRoteiro::LimparExibidas()
{
    QMutexLocker lock(&FLock);
    FExibidas.clear();
}
