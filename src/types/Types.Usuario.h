#pragma once
// The person who performs the installation, as the authentication step found them.

#include <QString>

#include <cstdint>

namespace Types::Usuario {

struct TUsuario {
    std::int32_t ID = 0;  // usuario_id; 0 when not authenticated by code
    QString Nome;
    QString Senha;  // the stored value read from the server (hash or plain), never what was typed
    bool UsuarioVOQ = false;  // a member of the vendor's team

    void Reset()
    {
        ID = 0;
        Nome.clear();
        Senha.clear();
        UsuarioVOQ = false;
    }

    friend bool operator==(const TUsuario&, const TUsuario&) = default;
};

}  // namespace Types::Usuario

using Types::Usuario::TUsuario;
