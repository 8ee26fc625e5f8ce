#pragma once
// The moment by which a whole operation on a server must have ended (a login, a host's
// examination, one package part), however its peer paces the bytes it sends: a host that
// trickles one byte a second never trips a bound on each wait, only one on the whole.

#include <algorithm>
#include <chrono>

class TDeadline {
public:
    using TClock = std::chrono::steady_clock;

    static TDeadline None() { return TDeadline(); }
    static TDeadline In(std::chrono::milliseconds Budget) { return TDeadline(TClock::now() + Budget); }

    bool IsNone() const { return !FSet; }
    bool Expired(TClock::time_point Now = TClock::now()) const { return FSet && Now >= FWhen; }
    TClock::time_point When() const { return FWhen; }
    // The earlier of the two; None is later than every moment.
    TDeadline Earlier(const TDeadline& Other) const
    {
        if (!FSet)
            return Other;
        if (!Other.FSet)
            return *this;
        return TDeadline(std::min(FWhen, Other.FWhen));
    }

private:
    TDeadline() = default;
    explicit TDeadline(TClock::time_point When) : FSet(true), FWhen(When) {}

    bool FSet = false;
    TClock::time_point FWhen{};
};
