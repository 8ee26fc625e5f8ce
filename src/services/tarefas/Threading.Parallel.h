#pragma once
// A parallel loop over an index range: iterations run on a worker pool and on the calling
// thread, which always takes part, so a loop started from a pool worker (loops inside loops)
// finishes even when every other worker of the pool is busy.
//
// An iteration that raises EOperationCanceled stops the loop: no further iteration starts,
// those running finish. Any other exception stops the loop the same way and is raised again
// on the calling thread once every running iteration has finished.

#include <QThreadPool>

#include <functional>

class TParallel {
public:
    static void For(int Count, const std::function<void(int Index)>& Body, int MaxParallel,
                    QThreadPool* Pool = QThreadPool::globalInstance());
};
