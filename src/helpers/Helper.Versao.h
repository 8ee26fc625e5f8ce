#pragma once
// Whether a server's schema has the structure this installer needs.

#include "Threading.Cancellation.h"
#include "Types.Servidores.h"

#include <memory>

// True when the schema already has a terminal registered, or else a live server
// identification. Connection and query errors are not caught: an unreachable server, refused
// credentials or a schema without one of the two tables raise the query service's error. The
// connection has the login budget; a raised token ends it with EOperationCanceled.
bool IsVersaoValida(const TServidor& Server, const std::shared_ptr<ICancelToken>& Token = {});
