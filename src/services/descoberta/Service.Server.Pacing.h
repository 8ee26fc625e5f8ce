#pragma once
// How many connects to the workstation's own link may wait for their neighbour at once. A
// connect to an address on the link needs a neighbour (ARP) entry; until the neighbour answers
// (the host accepted or refused the connection) the entry is unresolved, and it stays so for
// the system's whole resolution time when nobody answers, even after the connect was given up:
// the entry belongs to the system, not to the socket. The system holds only so many unresolved
// entries (platform::NeighbourCacheLimits), so a new connect on the link may start only while
// fewer than that many wait.
//
// Pure bookkeeping: the caller hands in the time, so tests run it on a clock of their own.

#include <chrono>
#include <cstdint>
#include <deque>

class TNeighbourPacer {
public:
    using TClock = std::chrono::steady_clock;
    using TTicket = std::uint64_t;

    // MaxUnresolved below 1 counts as 1: a pacer that never let a connect start would stop
    // the search.
    TNeighbourPacer(int MaxUnresolved, std::chrono::milliseconds ResolveTime);

    // True while fewer than MaxUnresolved connects wait for their neighbour.
    bool MayStart(TClock::time_point Now);
    // A connect on the link started at Now; the ticket names it to Answered.
    TTicket Started(TClock::time_point Now);
    // The neighbour of that connect answered (the connect succeeded or was refused). A ticket
    // whose resolution time has passed, or that was answered already, changes nothing.
    void Answered(TTicket Ticket);
    // How many connects wait for their neighbour at Now.
    int Waiting(TClock::time_point Now);
    // When the longest-waiting connect stops counting; TClock::time_point::max() when none
    // waits.
    TClock::time_point NextRelease(TClock::time_point Now);

private:
    struct TEntry {
        TClock::time_point Start;
        bool Answered = false;
    };

    void Expire(TClock::time_point Now);

    int FMaxUnresolved;
    std::chrono::milliseconds FResolveTime;
    // The connects on the link in the order they started, which is also the order in which
    // their resolution time ends; answered ones leave as soon as they reach the front.
    std::deque<TEntry> FEntries;
    TTicket FFirstTicket = 0;  // the ticket of FEntries.front()
    int FWaiting = 0;
};
