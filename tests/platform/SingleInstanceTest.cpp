#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A name of its own per test, so that a running program is never disturbed.
QString uniqueTitle(const char* what)
{
    return QString("Test-%1-%2").arg(what).arg(::getpid());
}

QString socketPath(const QString& title)
{
    return QDir(QDir::tempPath()).absoluteFilePath(QString("Quorvel-%1-%2").arg(title).arg(::getuid()));
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(SingleInstanceTest, SecondStartAsksTheFirstToComeToTheFront)
{
    const QString title = uniqueTitle("raise");
    int raises = 0;
    {
        SingleInstance first(title);
        ASSERT_FALSE(first.AnotherInstanceRuns());
        QObject::connect(&first, &SingleInstance::RaiseRequested, [&raises] { ++raises; });
        // Only this user may reach the socket.
        const QFileInfo info(socketPath(title));
        ASSERT_TRUE(info.exists());
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());

        SingleInstance second(title);
        EXPECT_TRUE(second.AnotherInstanceRuns());
        EXPECT_TRUE(waitFor([&] { return raises > 0; }));
        EXPECT_EQ(raises, 1) << "one start, one request";
        // The second one only asked: it does not listen itself.
        SingleInstance third(title);
        EXPECT_TRUE(third.AnotherInstanceRuns());
        EXPECT_TRUE(waitFor([&] { return raises == 2; }));
    }
    // The first instance took its socket with it.
    EXPECT_FALSE(QFileInfo::exists(socketPath(title)));
}

TEST(SingleInstanceTest, StaleSocketOfACrashedRunIsTakenOver)
{
    const QString title = uniqueTitle("stale");
    const QByteArray path = QFile::encodeName(socketPath(title));
    // A socket file nobody listens on any more.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(socketPath(title)));

    SingleInstance fresh(title);
    EXPECT_FALSE(fresh.AnotherInstanceRuns());
    // And it answers the next start.
    SingleInstance next(title);
    EXPECT_TRUE(next.AnotherInstanceRuns());
}
