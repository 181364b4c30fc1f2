#pragma once
// Fontconfig reads its configuration and font caches on first use, a few
// milliseconds that the first measured text of the start windows would wait
// for. A FontWarmUp made at the start of main reads them on a thread of its
// own while the application connects to the display; it waits for that
// thread when it goes. Where fonts do not come from fontconfig it does
// nothing.
#include <thread>

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits until the configuration is read; later calls return at once.
    void Wait();

private:
    std::thread thread_;
};
