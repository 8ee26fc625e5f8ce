#include "Database.Wait.h"

#include "Platform.Sockets.h"
#include "Threading.Cancellation.h"

#include <vector>

namespace {

using TClock = TDeadline::TClock;
using std::chrono::milliseconds;

// How often a wait looks at its cancel token: a cancelled operation ends within this.
constexpr milliseconds kCancelPoll{100};

int WaitMs(TClock::time_point Now, TClock::time_point Until)
{
    if (Until <= Now)
        return 0;
    // Rounded up, so that a wait never wakes just before the moment it waits for.
    return static_cast<int>(std::chrono::ceil<milliseconds>(Until - Now).count());
}

}  // namespace

TWaitEnd DriveServerCall(MYSQL* Handle, int Status, const TDeadline& Deadline, const ICancelToken* Cancel,
                         const std::function<int(int Events)>& Continue)
{
    TWaitEnd end = TWaitEnd::Completed;
    std::vector<platform::SocketWait> wait(1);
    // The library's own time-out for the wait it asks for now, when it set one; it counts from
    // the moment the library asked, however often the loop wakes to look at the cancel token.
    const auto libraryDeadline = [Handle](int status) {
        return (status & MYSQL_WAIT_TIMEOUT) != 0 ? TDeadline::In(milliseconds(mysql_get_timeout_value_ms(Handle)))
                                                  : TDeadline::None();
    };
    TDeadline libraryEnd = libraryDeadline(Status);
    while (Status != 0) {
        int events = 0;
        if (end == TWaitEnd::Completed) {
            TDeadline until = Deadline.Earlier(libraryEnd);
            if (Cancel)
                until = until.Earlier(TDeadline::In(kCancelPoll));
            wait[0] = {};
            wait[0].socket = static_cast<platform::SocketHandle>(mysql_get_socket(Handle));
            wait[0].read = (Status & MYSQL_WAIT_READ) != 0;
            wait[0].write = (Status & MYSQL_WAIT_WRITE) != 0;
            wait[0].except = (Status & MYSQL_WAIT_EXCEPT) != 0;
            platform::WaitSockets(wait, until.IsNone() ? -1 : WaitMs(TClock::now(), until.When()));
            if (wait[0].readable)
                events |= MYSQL_WAIT_READ;
            if (wait[0].writable)
                events |= MYSQL_WAIT_WRITE;
            if (wait[0].exceptional)
                events |= MYSQL_WAIT_EXCEPT;
            if (events == 0) {
                const TClock::time_point now = TClock::now();
                if (Cancel && Cancel->Canceled())
                    end = TWaitEnd::Canceled;
                else if (Deadline.Expired(now))
                    end = TWaitEnd::DeadlinePassed;
                else if (!libraryEnd.Expired(now))
                    continue;
            }
        }
        // The library's time-out, the deadline or the cancel: the library is told its wait timed
        // out, and fails the call at its next wait at the latest.
        if (events == 0)
            events = MYSQL_WAIT_TIMEOUT;
        Status = Continue(events);
        libraryEnd = libraryDeadline(Status);
    }
    return end;
}
