#pragma once
// Work handed to another thread through Qt: to a worker of a pool, or to the thread of an
// object (the user-interface thread). Qt orders the hand-over before the run with its own
// locks, inside its libraries; those are not built for ThreadSanitizer, which then takes the
// work's data, written on one thread and read on the other, for a race. These functions hand
// the work over as Qt does and tell the checker about that order; in other builds the telling
// compiles to nothing.

#include <functional>

class QObject;
class QThreadPool;

namespace HandOver {

// What the calling thread did before Release(Key) happens before what a thread does after a
// later Acquire(Key): for hand-overs that go through a Qt primitive.
void Release(const void* Key);
void Acquire(const void* Key);

// Runs Work on a worker of Pool.
void Start(QThreadPool* Pool, std::function<void()> Work);

// Runs Work on the thread of Context through that thread's event loop; returns at once.
void Post(QObject* Context, std::function<void()> Work);
// Runs Work on the thread of Context and returns once it has run, raising again what it
// raised: at once when that is the calling thread (or there is no Context), otherwise through
// that thread's event loop. When the event is dropped unrun (the application going away) the
// call returns without running it.
void Call(QObject* Context, const std::function<void()>& Work);

}  // namespace HandOver
