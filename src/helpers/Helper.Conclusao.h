#pragma once
// The conclusion's texts: what was installed and by whom, and how it ended. The wizard's last
// step shows them; the unattended mode prints them.

#include "Types.Instalador.h"
#include "Types.Usuario.h"

#include <QString>
#include <QStringList>

class TConclusao {
public:
    // "Terminal do tipo: " and the kinds set up, in the order Caixa, Balcão, Retaguarda.
    static QString TextoTipoTerminal(TAtalhos Atalhos);
    static QString TextoUsuarioResponsavel(const TUsuario& Usuario);

    static const QString& TextoSucesso();  // "Terminal instalado com sucesso!"
    // A till needs the shop's fiscal solution finished by support: the lines of that notice.
    static QStringList TextosCaixa();
    static const QString& TextoFalha();  // "Problemas ao instalar o terminal,"

    // Everything the conclusion says, in reading order, as plain lines.
    static QStringList Linhas(const TErrosInstalacao& Erros, TAtalhos Atalhos, const TUsuario& Usuario);
};
