#include "Helper.Conclusao.h"

using Types::Instalador::TTipoTerminal;

QString TConclusao::TextoTipoTerminal(TAtalhos Atalhos)
{
    QString tipos;
    if (Atalhos.Contains(TTipoTerminal::ttCaixa))
        tipos += QStringLiteral("Caixa, ");
    if (Atalhos.Contains(TTipoTerminal::ttBalcao))
        tipos += QStringLiteral("Balcão, ");
    if (Atalhos.Contains(TTipoTerminal::ttRetaguarda))
        tipos += QStringLiteral("Retaguarda, ");
    tipos.chop(2);
    return QStringLiteral("Terminal do tipo: ") + tipos;
}

QString TConclusao::TextoUsuarioResponsavel(const TUsuario& Usuario)
{
    return QStringLiteral("Usuário responsável pela instalação: ") + QString::number(Usuario.ID) +
           QStringLiteral(" - ") + Usuario.Nome;
}

const QString& TConclusao::TextoSucesso()
{
    static const QString texto = QStringLiteral("Terminal instalado com sucesso!");
    return texto;
}

QStringList TConclusao::TextosCaixa()
{
    return {QStringLiteral("Caixa pré-instalado com sucesso, entre em contato com nosso suporte para término da instalação"),
            QStringLiteral("de sua solução emissora fiscal."), QStringLiteral("Abra um chamado"),
            QStringLiteral(" através de nossa Central de Relacionamento")};
}

const QString& TConclusao::TextoFalha()
{
    static const QString texto = QStringLiteral("Problemas ao instalar o terminal,");
    return texto;
}

QStringList TConclusao::Linhas(const TErrosInstalacao& Erros, TAtalhos Atalhos, const TUsuario& Usuario)
{
    QStringList linhas;
    if (!Erros.isEmpty()) {
        linhas << TextoFalha() + QStringLiteral(" veja os detalhes.");
        for (const TerroInstalacao& erro : Erros)
            linhas << QStringLiteral("  - ") + erro.Titulo;
    } else if (Atalhos.Contains(TTipoTerminal::ttCaixa)) {
        const QStringList caixa = TextosCaixa();
        linhas << caixa.at(0) << caixa.at(1) << caixa.at(2) + caixa.at(3) + QLatin1Char('.');
    } else {
        linhas << TextoSucesso();
    }
    linhas << TextoTipoTerminal(Atalhos) << TextoUsuarioResponsavel(Usuario);
    return linhas;
}
