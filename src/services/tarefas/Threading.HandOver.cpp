#include "Threading.HandOver.h"

#include <QMetaObject>
#include <QObject>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <future>
#include <memory>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define INSTALADOR_HANDOVER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define INSTALADOR_HANDOVER_TSAN 1
#endif
#endif

#ifdef INSTALADOR_HANDOVER_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace HandOver {

void Release(const void* Key)
{
#ifdef INSTALADOR_HANDOVER_TSAN
    __tsan_release(const_cast<void*>(Key));
#else
    (void)Key;
#endif
}

void Acquire(const void* Key)
{
#ifdef INSTALADOR_HANDOVER_TSAN
    __tsan_acquire(const_cast<void*>(Key));
#else
    (void)Key;
#endif
}

namespace {

// Work queued on a pool. Our own runnable rather than QRunnable::create, so that the work is
// stored, and the order told, before Qt takes it; the worker reads it only after Acquire.
class TTrabalho : public QRunnable {
public:
    explicit TTrabalho(std::function<void()> Work) : FWork(std::move(Work)) { Release(this); }
    // Deleted by the worker after the run, or by whoever clears the pool's queue.
    ~TTrabalho() override { Acquire(this); }
    void run() override
    {
        Acquire(this);
        FWork();
    }

private:
    std::function<void()> FWork;
};

// Work queued on an object's thread. Qt stores it inside an object of its own, built on the
// calling thread and run and destroyed on either side; the order is told from where the work
// lands in that object (its final address), so no field is read before the checker knows.
class TChamada {
public:
    explicit TChamada(std::function<void()> Work) : FWork(std::move(Work)) { Release(this); }
    TChamada(TChamada&& Other) noexcept : FWork(std::move(Other.FWork)) { Release(this); }
    TChamada(const TChamada&) = delete;
    TChamada& operator=(const TChamada&) = delete;
    TChamada& operator=(TChamada&&) = delete;
    ~TChamada() { Acquire(this); }

    void operator()()
    {
        Acquire(this);
        try {
            FWork();
        } catch (...) {
            Release(this);
            throw;
        }
        Release(this);
    }

private:
    std::function<void()> FWork;
};

}  // namespace

void Start(QThreadPool* Pool, std::function<void()> Work)
{
    Pool->start(new TTrabalho(std::move(Work)));
}

void Post(QObject* Context, std::function<void()> Work)
{
    QMetaObject::invokeMethod(Context, TChamada(std::move(Work)), Qt::QueuedConnection);
}

void Call(QObject* Context, const std::function<void()>& Work)
{
    if (!Context || QThread::currentThread() == Context->thread()) {
        Work();
        return;
    }
    // Queued and waited for here rather than a blocking queued call: Qt's blocking call still
    // reads the caller's stack after the work, behind Qt's own semaphore, where the checker
    // cannot see the order. The promise goes with the work: dropped unrun, it is broken.
    auto fim = std::make_shared<std::promise<void>>();
    std::future<void> feito = fim->get_future();
    Post(Context, [&Work, fim = std::move(fim)] {
        try {
            Work();
        } catch (...) {
            fim->set_exception(std::current_exception());
            return;
        }
        fim->set_value();
    });
    try {
        feito.get();
    } catch (const std::future_error& e) {
        if (e.code() != std::future_errc::broken_promise)
            throw;
    }
}

}  // namespace HandOver
