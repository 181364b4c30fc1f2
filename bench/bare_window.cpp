// The floor of the start-up benchmark: a bare Qt window of the program's
// design size, shown the same way and timed the same way as the title screen:
// frameless, as the program's windows are, and timed at the first turn of
// the event loop after its first paint, on the monotonic clock.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_)
            return;
        painted_ = true;
        QTimer::singleShot(0, [] {
            auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            std::fprintf(stderr, "quorvel-startup bare-shown %lld\n", static_cast<long long>(ns.count()));
            std::fflush(stderr);
        });
    }

private:
    bool painted_ = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
