#include "Service.Autenticacao.h"

#include "Exceptions.h"
#include "Service.Conexao.Limitada.h"
#include "Service.Database.h"
#include "UConfigSistemaVOQ.h"
#include "ULoginConfigSistemaHelper.h"
#include "UPasswordHelper.h"

namespace {

TConnectionPtr Conectar(const TServidor& Servidor, const std::shared_ptr<ICancelToken>& Token)
{
    return ConexaoLimitada::Abrir(
        TConnectionParam::Get(Servidor.IP, Servidor.Database, Servidor.Usuario, Servidor.Senha), Token);
}

QString Texto(const QVariant& Valor)
{
    return Valor.isNull() ? QString() : Valor.toString();
}

TResultadoAutenticacao Recusa(const QString& Mensagem)
{
    TResultadoAutenticacao resultado;
    resultado.Mensagem = Mensagem;
    return resultado;
}

}  // namespace

const QString& AutenticacaoService::MensagemInformeUsuario()
{
    static const QString texto = QStringLiteral("Informe seu código de usuário e senha para continuar.");
    return texto;
}

const QString& AutenticacaoService::MensagemUsuarioInvalido()
{
    static const QString texto = QStringLiteral("Usuário ou senha inválido(s).");
    return texto;
}

const QString& AutenticacaoService::MensagemSenhaDoDiaInvalida()
{
    static const QString texto = QStringLiteral("Senha do dia inválida.");
    return texto;
}

int AutenticacaoService::CodigoUsuario(const QString& Texto)
{
    bool valido = false;
    const int codigo = Texto.toInt(&valido, 10);
    return valido ? codigo : 0;
}

TResultadoAutenticacao AutenticacaoService::AutenticarUsuario(const TServidor& Servidor, const QString& CodigoTexto,
                                                              const QString& Senha,
                                                              const std::shared_ptr<ICancelToken>& Token)
{
    const int codigo = CodigoUsuario(CodigoTexto);
    if (codigo == 0)
        return Recusa(MensagemInformeUsuario());
    TResultadoAutenticacao resultado = Recusa(MensagemUsuarioInvalido());
    const TConnectionPtr conexao = Conectar(Servidor, Token);
    {
        const TResultSetPtr usuario = TDatabase::Get(
            *conexao,
            QStringLiteral("SELECT usuario_id, nome, senha FROM usuario WHERE usuario_id = :usuario_id "
                           "AND apagado = \"N\" AND status <> \"N\";"),
            {codigo});
        if (!usuario->Eof()) {
            const QString armazenada = Texto(usuario->Field(2));
            // The typed password goes as it is: the comparison trims it.
            if (PasswordHelper::CheckPassword(Senha, armazenada)) {
                resultado.Aceito = true;
                resultado.Mensagem.clear();
                resultado.Usuario.ID = usuario->Field(0).toInt();
                resultado.Usuario.Nome = Texto(usuario->Field(1));
                resultado.Usuario.Senha = armazenada;
            }
        }
    }
    conexao->Disconnect();
    return resultado;
}

void AutenticacaoService::RecuperarCNPJData(const TServidor& Servidor, TDadosSenhaDoDia& Dados,
                                            const std::shared_ptr<ICancelToken>& Token)
{
    if (!Dados.CNPJ.trimmed().isEmpty())
        return;
    const TConnectionPtr conexao = Conectar(Servidor, Token);
    Dados.CNPJ = Texto(TDatabase::GetValue(
        *conexao, QStringLiteral("SELECT f.cgc   FROM identificacao_servidor i   JOIN filial f     ON i.filial_id = f.filial_id ")));
    if (Dados.CNPJ.isEmpty()) {
        // The branch of the local configuration; it raises when that cannot give one.
        const QVariant filial = TConfigSistemaVOQ::GetCodFisica();
        Dados.CNPJ = Texto(TDatabase::GetValue(
            *conexao, QStringLiteral("SELECT cgc   FROM filial  WHERE filial_id = :filial_id"), {filial}));
    }
    try {
        const QDate dia = TDatabase::GetValue(*conexao, QStringLiteral("SELECT CURRENT_DATE ")).toDate();
        if (!dia.isValid())
            throw EConvertError(QStringLiteral("CURRENT_DATE"));
        Dados.DataServidor = QDateTime(dia, QTime(0, 0));
    } catch (const std::exception&) {
        Dados.DataServidor = QDateTime::currentDateTime();
    }
}

TResultadoAutenticacao AutenticacaoService::AutenticarSenhaDoDia(const TDadosSenhaDoDia& Dados, const QString& Senha)
{
    if (!TLoginConfigSistemaHelper::IsSenhaDoDia(Dados.CNPJ, Dados.DataServidor, Senha.trimmed()))
        return Recusa(MensagemSenhaDoDiaInvalida());
    return {true, {}, {}};
}
