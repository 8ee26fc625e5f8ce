#pragma once
// The install-location step opened on the main window, with drives the test makes.

#include "GuiTestSupport.h"

#include "View.Etapa.InformacoesAdicionais.h"

#include <QComboBox>
#include <QDir>

class EtapaLocal : public TesteGui {
protected:
    QString Unidade(QChar Letra, platform::DriveKind Tipo = platform::DriveKind::Fixed)
    {
        const QString raiz = FTemp.filePath(QStringLiteral("drives/") + Letra) + QLatin1Char('/');
        QDir().mkpath(raiz);
        Fake().drives.append({Letra, Tipo, raiz});
        return raiz;
    }

    TViewEtapaInfoAdicional& Abrir(const QString& Local = {})
    {
        auto& janela = CriarPrincipal();
        janela.FServidor = ServidorExemplo();
        janela.FLocal = Local;
        IrPara(TEtapaInstalacao::eiEtapa4_InformacoesAdicionais);
        auto* view = ViewAtual<TViewEtapaInfoAdicional>(janela);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    static QStringList Itens(const QComboBox* Combo)
    {
        QStringList itens;
        for (int i = 0; i < Combo->count(); ++i)
            itens << Combo->itemText(i);
        return itens;
    }
};
