#pragma once
// Who performs the installation, checked against the chosen server: a user of the shop's
// system by user code and password (the server's user table), or a member of the vendor's
// team by the daily support password (the shop's CNPJ and the server's date). The wizard's
// authentication step and the unattended mode ask the same questions and give the same
// answers. Every connection is opened and closed within one call, with the login budget and the
// caller's cancel token (EOperationCanceled once it is raised).

#include "Threading.Cancellation.h"
#include "Types.Servidores.h"
#include "Types.Usuario.h"

#include <QDateTime>
#include <QString>

#include <memory>

struct TResultadoAutenticacao {
    bool Aceito = false;
    QString Mensagem;  // why not, in the authentication step's words; empty when accepted
    TUsuario Usuario;  // filled when a user code was accepted
};

// What the daily password is checked against, read from the server once per attempt series.
struct TDadosSenhaDoDia {
    QString CNPJ;
    QDateTime DataServidor = QDateTime::currentDateTime();
};

class AutenticacaoService {
public:
    static const QString& MensagemInformeUsuario();  // "Informe seu código de usuário e senha para continuar."
    static const QString& MensagemUsuarioInvalido();  // "Usuário ou senha inválido(s)."
    static const QString& MensagemSenhaDoDiaInvalida();  // "Senha do dia inválida."

    // The user code as typed (decimal digits); 0 when it is not one.
    static int CodigoUsuario(const QString& Texto);
    // A live user with that code and that password. A failure to reach the server propagates.
    static TResultadoAutenticacao AutenticarUsuario(const TServidor& Servidor, const QString& CodigoTexto,
                                                    const QString& Senha,
                                                    const std::shared_ptr<ICancelToken>& Token = {});

    // Fills the CNPJ and the server's date, unless a CNPJ was read already: later attempts
    // reuse the values, even across midnight. Raises when the server gives no CNPJ and the
    // local configuration names no branch.
    static void RecuperarCNPJData(const TServidor& Servidor, TDadosSenhaDoDia& Dados,
                                  const std::shared_ptr<ICancelToken>& Token = {});
    // The daily password as typed (surrounding blanks ignored).
    static TResultadoAutenticacao AutenticarSenhaDoDia(const TDadosSenhaDoDia& Dados, const QString& Senha);
};
