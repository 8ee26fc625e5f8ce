#pragma once
// Whether a server's schema has the structure this installer needs.

#include "Types.Servidores.h"

// True when the schema already has a terminal registered, or else a live server
// identification. Connection and query errors are not caught: an unreachable server, refused
// credentials or a schema without one of the two tables raise the query service's error.
bool IsVersaoValida(const TServidor& Server);
