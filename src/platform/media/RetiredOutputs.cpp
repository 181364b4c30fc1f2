/*
 * While there is an application object, keeps each stopped output for at least a second and then
 * deletes it. RetireOutput passes ownership to one holder, made on first use as a child of the
 * application object. A single-shot timer sweeps out what has had its time; when the application
 * quits or is destroyed, the holder sleeps out the rest and empties itself. The list stays in
 * order of arrival, and both the timer and the final wait depend on that.
 */
#include "platform/media/RetiredOutputs.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// How long a stopped output outlives its use.
constexpr qint64 kLifeMs = 1000;

class RetiredOutputs : public QObject {
public:
    explicit RetiredOutputs(QCoreApplication* app) : QObject(app)
    {
        sweep_.setSingleShot(true);
        connect(&sweep_, &QTimer::timeout, this, [this] { sweep(); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { releaseAll(); });
    }
    ~RetiredOutputs() override { releaseAll(); }

    void take(std::unique_ptr<QAudioSink> sink, std::unique_ptr<QIODevice> source)
    {
        Output o;
        o.source = std::move(source);
        o.sink = std::move(sink);
        o.since.start();
        held_.push_back(std::move(o));
        // A running timer is already set for the oldest output; starting it again would put that
        // one off.
        if (!sweep_.isActive())
            sweep_.start(int(kLifeMs));
    }
    int count() const { return int(held_.size()); }

private:
    struct Output {
        // The sink goes first: it reads from the source.
        std::unique_ptr<QIODevice> source;
        std::unique_ptr<QAudioSink> sink;
        QElapsedTimer since;
    };

    void sweep()
    {
        held_.erase(
            std::remove_if(held_.begin(), held_.end(), [](const Output& o) { return o.since.elapsed() >= kLifeMs; }),
            held_.end());
        // The front is now the oldest left: taken 400 ms after the output just deleted, it gets
        // about another 400 ms.
        if (!held_.empty())
            sweep_.start(int(std::max<qint64>(1, kLifeMs - held_.front().since.elapsed())));
    }

    // At the end the youngest output's time is waited out, then all go.
    void releaseAll()
    {
        sweep_.stop();
        if (held_.empty())
            return;
        // The youngest has the longest to go, so its wait covers the others: taken 300 ms ago, it
        // blocks the thread for 700 ms.
        const qint64 left = kLifeMs - held_.back().since.elapsed();
        if (left > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        held_.clear();
    }

    std::vector<Output> held_;
    QTimer sweep_;
};

QPointer<RetiredOutputs> home;

} // namespace

void RetireOutput(std::unique_ptr<QAudioSink> sink, std::unique_ptr<QIODevice> source)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // No event loop to wait in and no end to be told of.
        sink.reset();
        return;
    }
    if (!home)
        home = new RetiredOutputs(app);
    home->take(std::move(sink), std::move(source));
}

int RetiredOutputCount()
{
    return home ? home->count() : 0;
}
