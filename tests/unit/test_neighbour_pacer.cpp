// The pacing of connects on the workstation's link: a connect waits for its neighbour from its
// start until the neighbour answered or the system's resolution time passed, and no more than
// the limit wait at once. Run on a clock of the test's own.
#include "Service.Server.Pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TClock = TNeighbourPacer::TClock;
using std::chrono::milliseconds;

struct Step {
    enum Kind { Start, Answer, Expect } kind;
    int atMs = 0;
    int connect = 0;        // Answer: which connect (0 for the first started)
    bool mayStart = false;  // Expect
    int waiting = 0;        // Expect
    int releaseAtMs = -1;   // Expect: when the longest-waiting connect stops counting; -1: none waits
};

Step StartAt(int ms)
{
    return {Step::Start, ms};
}
Step AnswerOf(int connect)
{
    return {Step::Answer, 0, connect};
}
Step ExpectAt(int ms, bool mayStart, int waiting, int releaseAtMs)
{
    return {Step::Expect, ms, 0, mayStart, waiting, releaseAtMs};
}

struct Case {
    const char* name;
    int maxUnresolved;
    int resolveMs;
    std::vector<Step> steps;
};

TEST(NeighbourPacer, CountsConnectsWaitingForTheirNeighbour)
{
    const Case cases[] = {
        {"nothing waits at first", 2, 4000, {ExpectAt(0, true, 0, -1)}},
        {"the limit is reached", 2, 4000,
         {StartAt(0), ExpectAt(0, true, 1, 4000), StartAt(10), ExpectAt(20, false, 2, 4000)}},
        {"an answer frees its place at once", 2, 4000,
         {StartAt(0), StartAt(10), AnswerOf(0), ExpectAt(20, true, 1, 4010)}},
        // The connect ends at its own time-out, but the system's entry goes on resolving.
        {"an unanswered connect waits the whole resolution time", 1, 4000,
         {StartAt(0), ExpectAt(1000, false, 1, 4000), ExpectAt(3999, false, 1, 4000), ExpectAt(4000, true, 0, -1)}},
        {"an answer after the resolution time changes nothing", 2, 4000,
         {StartAt(0), StartAt(3000), ExpectAt(4000, true, 1, 7000), AnswerOf(0), ExpectAt(4000, true, 1, 7000),
          AnswerOf(1), ExpectAt(4000, true, 0, -1)}},
        {"a connect answered twice counts once", 3, 4000,
         {StartAt(0), StartAt(1), StartAt(2), AnswerOf(1), AnswerOf(1), ExpectAt(3, true, 2, 4000)}},
        {"an answered connect between waiting ones", 3, 4000,
         {StartAt(0), StartAt(100), StartAt(200), AnswerOf(1), ExpectAt(300, true, 2, 4000),
          ExpectAt(4000, true, 1, 4200), ExpectAt(4200, true, 0, -1)}},
        {"a limit below one lets one connect wait", 0, 4000,
         {ExpectAt(0, true, 0, -1), StartAt(0), ExpectAt(1, false, 1, 4000), AnswerOf(0), ExpectAt(1, true, 0, -1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TClock::time_point origin = TClock::now();
        TNeighbourPacer pacer(c.maxUnresolved, milliseconds(c.resolveMs));
        std::vector<TNeighbourPacer::TTicket> tickets;
        for (const Step& step : c.steps) {
            const TClock::time_point at = origin + milliseconds(step.atMs);
            switch (step.kind) {
            case Step::Start:
                tickets.push_back(pacer.Started(at));
                break;
            case Step::Answer:
                pacer.Answered(tickets.at(static_cast<std::size_t>(step.connect)));
                break;
            case Step::Expect:
                SCOPED_TRACE(step.atMs);
                EXPECT_EQ(pacer.MayStart(at), step.mayStart);
                EXPECT_EQ(pacer.Waiting(at), step.waiting);
                EXPECT_EQ(pacer.NextRelease(at),
                          step.releaseAtMs < 0 ? TClock::time_point::max() : origin + milliseconds(step.releaseAtMs));
                break;
            }
        }
    }
}

}  // namespace
