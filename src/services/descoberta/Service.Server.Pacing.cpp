#include "Service.Server.Pacing.h"

#include <algorithm>

TNeighbourPacer::TNeighbourPacer(int MaxUnresolved, std::chrono::milliseconds ResolveTime)
    : FMaxUnresolved(std::max(MaxUnresolved, 1)), FResolveTime(ResolveTime)
{
}

bool TNeighbourPacer::MayStart(TClock::time_point Now)
{
    Expire(Now);
    return FWaiting < FMaxUnresolved;
}

TNeighbourPacer::TTicket TNeighbourPacer::Started(TClock::time_point Now)
{
    Expire(Now);
    FEntries.push_back({Now, false});
    ++FWaiting;
    return FFirstTicket + FEntries.size() - 1;
}

void TNeighbourPacer::Answered(TTicket Ticket)
{
    if (Ticket < FFirstTicket || Ticket - FFirstTicket >= FEntries.size())
        return;  // its time had passed, and it has left already
    TEntry& entry = FEntries[static_cast<std::size_t>(Ticket - FFirstTicket)];
    if (entry.Answered)
        return;
    entry.Answered = true;
    --FWaiting;
    while (!FEntries.empty() && FEntries.front().Answered) {
        FEntries.pop_front();
        ++FFirstTicket;
    }
}

int TNeighbourPacer::Waiting(TClock::time_point Now)
{
    Expire(Now);
    return FWaiting;
}

TNeighbourPacer::TClock::time_point TNeighbourPacer::NextRelease(TClock::time_point Now)
{
    Expire(Now);
    // After Expire the front is an unanswered entry, the oldest one.
    return FEntries.empty() ? TClock::time_point::max() : FEntries.front().Start + FResolveTime;
}

void TNeighbourPacer::Expire(TClock::time_point Now)
{
    while (!FEntries.empty()) {
        const TEntry& front = FEntries.front();
        if (!front.Answered && Now - front.Start < FResolveTime)
            break;
        if (!front.Answered)
            --FWaiting;
        FEntries.pop_front();
        ++FFirstTicket;
    }
}
