#include "Service.Ambiente.Erros.h"

#include "Exceptions.h"
#include "Helper.Constantes.h"

namespace {

TerroInstalacao Erro(const QString& Titulo, const QString& Descricao, const QString& Link = {})
{
    return TerroInstalacao{Titulo, Descricao, Link};
}

// The reason, when there is one, sits before the advice: the panel has two lines of room.
QString Permissoes(const QString& Oque, const QString& Mensagem = {})
{
    QString motivo;
    if (!Mensagem.isEmpty()) {
        motivo = TErrosAmbiente::Motivo(Mensagem.trimmed());
        if (!motivo.endsWith(QLatin1Char('.')))
            motivo += QLatin1Char('.');
        motivo += QLatin1Char(' ');
    }
    return QStringLiteral("Ocorreu uma falha ao %1. %2Verifique se o usuário possui as permissões necessárias "
                          "ou consulte o artigo no link abaixo.")
        .arg(Oque, motivo);
}

}  // namespace

QString TErrosAmbiente::Motivo(const QString& Mensagem)
{
    QString texto = Mensagem;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return QStringLiteral("Motivo: ") + texto;
}

QString TErrosAmbiente::Motivo(const std::exception& Erro)
{
    return Motivo(ExceptionMessage(Erro));
}

TerroInstalacao TErrosAmbiente::DiretorioInstalacao(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao criar diretório de instalação"), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::GrFinger(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao registrar a DLL grFinger.dll"),
                Permissoes(QStringLiteral("registrar a DLL grFinger.dll"), Mensagem), TConstantesVoqClass::GetUrlGrFinger());
}

TerroInstalacao TErrosAmbiente::Midas(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao registrar a DLL midas.dll"),
                Permissoes(QStringLiteral("registrar a DLL midas.dll"), Mensagem), TConstantesVoqClass::GetUrlMidas());
}

TerroInstalacao TErrosAmbiente::FonteOrator(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao instalar a fonte ORATOR.TTF"),
                Permissoes(QStringLiteral("instalar a fonte ORATOR10.TTF"), Mensagem),
                TConstantesVoqClass::GetUrlFonteOrator());
}

TerroInstalacao TErrosAmbiente::DicaVesk(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao criar o atalho para o #DICAVESK"),
                Permissoes(QStringLiteral("criar atalho para o #DICAVESK no Desktop"), Mensagem),
                TConstantesVoqClass::GetUrlDicaVesk());
}

TerroInstalacao TErrosAmbiente::AtalhoDesktop(const QString& Nome, const QString& Mensagem)
{
    // The help site's article on shortcuts, written for the video shortcut, covers the rights
    // any shortcut on the Desktop needs.
    return Erro(QStringLiteral("Erro ao criar o atalho \"%1\"").arg(Nome),
                Permissoes(QStringLiteral("criar o atalho \"%1\" no Desktop").arg(Nome), Mensagem),
                TConstantesVoqClass::GetUrlDicaVesk());
}

TerroInstalacao TErrosAmbiente::RestaurarArquivo(const QString& NomeArquivo, const QString& Mensagem)
{
    return Erro(QStringLiteral("Não foi possível restaurar o arquivo \"%1\".").arg(NomeArquivo), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::CopiarArquivo(const QString& NomeArquivo, const QString& Mensagem)
{
    return Erro(QStringLiteral("Não foi possível copiar o arquivo \"%1\".").arg(NomeArquivo), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::CopiarArquivosSistema(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao copiar os arquivos do sistema"), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::ArquivoConfiguracao(const QString& NomeArquivo, const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao gravar o arquivo de configuração \"%1\"").arg(NomeArquivo), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::RegistrarTerminal(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao registrar o terminal no servidor"), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::TerminalNaoRegistrado()
{
    return RegistrarTerminal(QStringLiteral("O terminal não foi registrado porque os arquivos de configuração "
                                            "não puderam ser gravados."));
}

TerroInstalacao TErrosAmbiente::DiretorioAusente(const QString& Local)
{
    return Erro(QStringLiteral("Erro ao registrar DLLs e fontes"),
                Motivo(QStringLiteral("O diretório de instalação \"%1\" não foi encontrado.").arg(Local)));
}

TerroInstalacao TErrosAmbiente::LimparDadosHardware(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao limpar os dados de hardware do servidor"), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::SalvarLog(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao gravar o log da instalação no servidor"), Motivo(Mensagem));
}

TerroInstalacao TErrosAmbiente::Inesperado(const QString& Mensagem)
{
    return Erro(QStringLiteral("Erro ao criar o ambiente do terminal"), Motivo(Mensagem));
}
