// The floor of the start-up benchmark: a bare Qt window of the program's
// design size, shown the same way, timed the same way (the first turn of the
// event loop after the show, on the monotonic clock).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, [] {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
        std::fprintf(stderr, "quorvel-startup bare-shown %lld\n", static_cast<long long>(ns.count()));
        std::fflush(stderr);
    });
    return app.exec();
}
