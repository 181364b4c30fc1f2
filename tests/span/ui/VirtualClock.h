#pragma once
// A step clock that a test moves on by hand. Its time stands still until the
// test lets it run (Advance, RunUntil) or the window under test waits on it
// (a lit key, a silent verdict, a sound of VirtualSound); the timers due
// meanwhile fire in order, each at its own moment. A presentation's pace is
// then exact to the millisecond, and seconds of presentation take
// milliseconds.
#include "span/ui/StepClock.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class VirtualClock : public TStepClock {
public:
    VirtualClock() : start_(std::chrono::steady_clock::time_point() + std::chrono::hours(1)), now_(start_) {}

    TimePoint Now() const override { return now_; }
    TStepTimer* MakeTimer(QObject* parent) override
    {
        auto* t = new Timer(*this, parent);
        timers_.push_back(t);
        return t;
    }
    // Nothing is handled meanwhile: the timers due fire after it.
    void Block(int ms) override
    {
        Watched();
        now_ += std::chrono::milliseconds(ms);
        Watched();
    }
    void Wait(int ms) override { Advance(ms); }

    // Lets time run for ms.
    void Advance(int ms) { AdvanceTo(now_ + std::chrono::milliseconds(ms)); }
    // Lets time run until moment; every timer and call due before it comes
    // at its own moment. A handler that waits (and so moves the time on
    // itself) may carry the clock past moment. With stop, the time stands
    // still at the first moment after which stop() holds.
    void AdvanceTo(TimePoint moment, const std::function<bool()>& stop = {})
    {
        while (true) {
            // The state of the moment before the time moves on.
            Watched();
            Due next = NextDue();
            if (!next.timer && !next.call)
                break;
            const TimePoint at = next.timer ? next.timer->due_ : calls_[next.callIndex].at;
            if (at > moment)
                break;
            if (at > now_)
                now_ = at;
            if (next.timer) {
                next.timer->Fire();
            } else {
                std::function<void()> call = calls_[next.callIndex].call;
                calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(next.callIndex));
                call();
            }
            if (stop && stop())
                return;
        }
        if (moment > now_)
            now_ = moment;
        Watched();
    }
    // Lets time run until cond holds, from one timer or call to the next
    // (nothing else changes the window meanwhile); false when it did not
    // within limitMs or nothing is left to come.
    bool RunUntil(const std::function<bool()>& cond, int limitMs = 120000)
    {
        const TimePoint end = now_ + std::chrono::milliseconds(limitMs);
        while (!cond()) {
            const Due next = NextDue();
            if ((!next.timer && !next.call) || now_ >= end)
                return false;
            const TimePoint at = next.timer ? next.timer->due_ : calls_[next.callIndex].at;
            AdvanceTo(std::min(std::max(at, now_), end));
        }
        return true;
    }
    // Calls call once at moment (at once when it has passed), from within
    // the time running on.
    void CallAt(TimePoint moment, std::function<void()> call)
    {
        calls_.push_back({moment, ++sequence_, std::move(call)});
    }
    void CallAfter(int ms, std::function<void()> call)
    {
        CallAt(now_ + std::chrono::milliseconds(ms), std::move(call));
    }
    // Called before the time moves on and after it has, with the window in
    // the state it has at that moment.
    void Watch(std::function<void()> watch) { watch_ = std::move(watch); }

    // Time since the clock was made, in milliseconds, to the microsecond.
    double ElapsedMs() const { return std::chrono::duration<double, std::milli>(now_ - start_).count(); }
    double ElapsedMs(TimePoint moment) const
    {
        return std::chrono::duration<double, std::milli>(moment - start_).count();
    }
    bool AnyTimerActive() const
    {
        return std::any_of(timers_.begin(), timers_.end(), [](const QPointer<Timer>& t) { return t && t->active_; });
    }

private:
    class Timer : public TStepTimer {
    public:
        Timer(VirtualClock& clock, QObject* parent) : TStepTimer(parent), clock_(clock) {}
        void start() override
        {
            active_ = true;
            due_ = clock_.now_ + std::chrono::milliseconds(interval_);
            order_ = ++clock_.sequence_;
        }
        void start(int ms) override
        {
            interval_ = ms;
            start();
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }
        int interval() const override { return interval_; }
        void setInterval(int ms) override
        {
            interval_ = ms;
            if (active_)
                start();
        }
        // Like a QTimer: it is due again an interval later (counted from
        // now when it fired late) unless its handler stops or restarts it.
        void Fire()
        {
            due_ += std::chrono::milliseconds(interval_);
            if (due_ <= clock_.now_)
                due_ = clock_.now_ + std::chrono::milliseconds(std::max(1, interval_));
            order_ = ++clock_.sequence_;
            emit timeout();
        }

        VirtualClock& clock_;
        bool active_ = false;
        int interval_ = 0;
        TimePoint due_{};
        std::uint64_t order_ = 0;
    };
    struct Call {
        TimePoint at;
        std::uint64_t order;
        std::function<void()> call;
    };
    struct Due {
        Timer* timer = nullptr;
        bool call = false;
        std::size_t callIndex = 0;
    };

    // The earliest active timer or call; of two due at once, the one
    // started first.
    Due NextDue() const
    {
        Due best;
        TimePoint at{};
        std::uint64_t order = 0;
        auto better = [&](TimePoint a, std::uint64_t o) {
            return (!best.timer && !best.call) || a < at || (a == at && o < order);
        };
        for (const QPointer<Timer>& t : timers_) {
            if (t && t->active_ && better(t->due_, t->order_)) {
                best = Due{t.data(), false, 0};
                at = t->due_;
                order = t->order_;
            }
        }
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            if (better(calls_[i].at, calls_[i].order)) {
                best = Due{nullptr, true, i};
                at = calls_[i].at;
                order = calls_[i].order;
            }
        }
        return best;
    }
    void Watched()
    {
        if (watch_)
            watch_();
    }

    TimePoint start_;
    TimePoint now_;
    std::uint64_t sequence_ = 0;
    std::vector<QPointer<Timer>> timers_;
    std::vector<Call> calls_;
    std::function<void()> watch_;
};

// Notes by the clock when a state of the window changed (a display text,
// a caption), as the clock lets time run.
class ClockLog {
public:
    struct Change {
        double ms;
        QString state;
    };

    ClockLog(VirtualClock& clock, std::function<QString()> state) : clock_(clock), state_(std::move(state))
    {
        clock_.Watch([this] { Note(); });
        Note();
    }
    ~ClockLog() { clock_.Watch(nullptr); }
    ClockLog(const ClockLog&) = delete;
    ClockLog& operator=(const ClockLog&) = delete;

    // When the state first became the given one; -1 when it never did.
    double At(const QString& state) const
    {
        for (const Change& c : changes)
            if (c.state == state)
                return c.ms;
        return -1;
    }
    std::vector<Change> changes;

    // Notes the state now (the clock notes it only when the time moves).
    void Note()
    {
        const QString now = state_();
        if (changes.empty() || changes.back().state != now)
            changes.push_back({clock_.ElapsedMs(), now});
    }

private:
    VirtualClock& clock_;
    std::function<QString()> state_;
};
