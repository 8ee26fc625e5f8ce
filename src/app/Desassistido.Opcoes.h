#pragma once
// The command line of the modes without a window: an unattended installation, the check of
// the terminal's version and the list of servers. Passwords may come from the environment or, written as "-", from standard input,
// so that they need not show in the process list.

#include <QString>
#include <QStringList>

#include <optional>

class QProcessEnvironment;
class QTextStream;

enum class TModoDesassistido { mdInstalar, mdVerificar, mdListar, mdAjuda };

struct TOpcoesDesassistido {
    TModoDesassistido Modo = TModoDesassistido::mdInstalar;
    QString Sandbox;  // the posix workstation sandbox; empty = the default one
    QString Servidor;  // HOST[:PORT]; empty with --scan
    bool Varredura = false;
    QString Database;
    std::optional<QString> DbUsuario;  // unset = the built-in user name
    std::optional<QString> DbSenha;    // unset = the built-in password
    QString Usuario;  // user code as typed; empty in support mode
    QString Senha;
    std::optional<QString> SenhaDoDia;  // set in support mode
    QString Unidade;  // drive letter, upper case; empty = the first fixed drive
    QString Log;
    bool Json = false;
    QStringList Tags;  // "<Name>value</Name>" arguments, handed on as the wizard gets them
};

struct TLeituraOpcoes {
    std::optional<TOpcoesDesassistido> Opcoes;
    QString Erro;  // why the command line is not usable; empty with Opcoes
};

class OpcoesDesassistido {
public:
    // True when the arguments ask for a mode without a window.
    static bool Pedido(const QStringList& Argumentos);
    // Arguments as QCoreApplication::arguments(); Entrada is read for the "-" passwords.
    static TLeituraOpcoes Ler(const QStringList& Argumentos, const QProcessEnvironment& Ambiente, QTextStream& Entrada);
    static QString Ajuda(const QString& Programa);
};
