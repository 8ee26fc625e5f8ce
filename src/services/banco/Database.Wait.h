#pragma once
// Every wait on a server runs here: a call of the client library's non-blocking API driven to
// its end on the calling thread. The library's own time-out for each wait still holds; on top
// of it the whole call ends at a deadline, and at once when its cancel token is raised, however
// the peer paces its bytes.

#include "Database.Deadline.h"

#include <mysql.h>

#include <functional>

class ICancelToken;

enum class TWaitEnd {
    Completed,       // the library ended the call (successfully or with its own error)
    DeadlinePassed,  // the call was ended at the deadline; it failed
    Canceled,        // the call was ended by the cancel token; it failed
};

// Status: what the call's _start function returned. Continue: its _cont function, given the
// events that occurred, returning the next status. A call ended at the deadline or on cancel
// has failed, and its connection is of no further use.
TWaitEnd DriveServerCall(MYSQL* Handle, int Status, const TDeadline& Deadline, const ICancelToken* Cancel,
                         const std::function<int(int Events)>& Continue);
