#pragma once
// How long each operation on a server may last as a whole, from its start, whatever the peer
// does (the README's settings table gives them with their reasons). An honest server on a
// slow LAN answers each of them in a fraction of these; only a peer that is gone, frozen or
// pacing its bytes on purpose reaches one.

#include <chrono>

namespace budgets {

// A login, an authentication or the validation of a chosen server: the connect, its handshake
// and the few short statements that follow. Above the connect time-out of the parameters
// (15 s), so that a slow connect still has time for its statements.
inline constexpr std::chrono::seconds kLogin{30};
// One answering host examined by the search: its login and the reading of its schemas.
inline constexpr std::chrono::seconds kExamination{20};
// Any single exchange with a server: a connect, a statement, one row read. Twice the bound on
// each wait for the server's next bytes (IoSeconds: TDatabaseClient::IoTimeout), 120 s by
// default: one package part of 16 MiB, the server's default packet limit, still arrives at
// 140 KB/s.
constexpr std::chrono::seconds CallBudget(int IoSeconds)
{
    return std::chrono::seconds(2 * IoSeconds);
}
// The largest packet accepted from a server: four times a server's default limit, so that the
// largest part a server sends by default passes with room to spare, and no length a peer
// declares makes the client reserve more.
inline constexpr unsigned long kMaxPacketBytes = 64ul * 1024 * 1024;

}  // namespace budgets
