// What the authentication step asks the server: the shop's CNPJ and the server's date for
// the daily password, and the user row for a user code. Every connection is opened here and
// closed before the check returns.
#include "View.Etapa.Autenticacao.h"

#include "Service.Database.h"
#include "UConfigSistemaVOQ.h"
#include "UPasswordHelper.h"

namespace {

TConnectionPtr Conectar(const TServidor& Servidor)
{
    return TDatabase::GetConnection(
        TConnectionParam::Get(Servidor.IP, Servidor.Database, Servidor.Usuario, Servidor.Senha));
}

QString Texto(const QVariant& Valor)
{
    return Valor.isNull() ? QString() : Valor.toString();
}

}  // namespace

void TViewEtapaAutenticacao::RecuperarCNPJData()
{
    // Read once: later attempts in this view reuse the values, even across midnight.
    if (!FCNPJ.trimmed().isEmpty())
        return;
    const TConnectionPtr conexao = Conectar(FServidor);
    FCNPJ = Texto(TDatabase::GetValue(
        *conexao, QStringLiteral("SELECT f.cgc   FROM identificacao_servidor i   JOIN filial f     ON i.filial_id = f.filial_id ")));
    if (FCNPJ.isEmpty()) {
        // The branch of the local configuration; it raises when that cannot give one.
        const QVariant filial = TConfigSistemaVOQ::GetCodFisica();
        FCNPJ = Texto(TDatabase::GetValue(*conexao, QStringLiteral("SELECT cgc   FROM filial  WHERE filial_id = :filial_id"),
                                          {filial}));
    }
    try {
        const QDate dia = TDatabase::GetValue(*conexao, QStringLiteral("SELECT CURRENT_DATE ")).toDate();
        if (!dia.isValid())
            throw EConvertError(QStringLiteral("CURRENT_DATE"));
        FDataServidor = QDateTime(dia, QTime(0, 0));
    } catch (const std::exception&) {
        FDataServidor = QDateTime::currentDateTime();
    }
}

bool TViewEtapaAutenticacao::ConferirUsuario(int Codigo, const QString& Senha)
{
    const TConnectionPtr conexao = Conectar(FServidor);
    bool confere = false;
    {
        const TResultSetPtr usuario = TDatabase::Get(
            *conexao,
            QStringLiteral("SELECT usuario_id, nome, senha FROM usuario WHERE usuario_id = :usuario_id "
                           "AND apagado = \"N\" AND status <> \"N\";"),
            {Codigo});
        if (!usuario->Eof()) {
            const QString armazenada = Texto(usuario->Field(2));
            confere = PasswordHelper::CheckPassword(Senha, armazenada);
            if (confere) {
                FUsuario.ID = usuario->Field(0).toInt();
                FUsuario.Nome = Texto(usuario->Field(1));
                FUsuario.Senha = armazenada;
            }
        }
    }
    conexao->Disconnect();
    return confere;
}
