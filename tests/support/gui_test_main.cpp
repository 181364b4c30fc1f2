#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Test discovery runs the binary outside CTest's environment.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        QString runtime = QDir::tempPath() + "/quorvel-test-runtime";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    if (std::getenv("QUORVEL_REQUIRE_AUDIO")) {
        // Against a real audio server, Qt 6.4's PulseAudio engine can deliver
        // a stream callback to a sink that is gone while the engine is torn
        // down at exit; the results are in, so leave without that teardown.
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
