/*
 * Implements the locks as small text files whose exact content identifies their owner. Both kinds
 * of lock go through tryLock, which creates the file or, if the one present is judged left behind,
 * removes it and tries again. The detective's lock lives in the single held() record and is kept
 * fresh by a timer that calls RenewDetectiveLock; the list lock belongs to a UserListLock object,
 * which polls until its deadline and has no heartbeat. Before a lock is removed or renewed,
 * stillOurs compares the file with the content written when it was taken.
 */
#include "platform/DataLocks.h"

#include "core/DateTime.h"
#include "core/FileAccess.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace datalocks {

namespace {
namespace fs = std::filesystem;

const char* const kLockExtension = ".lock";
const char* const kUserListLockName = "user.lst.lock";
const char* const kLockMagic = "Quorvel-Sperre";
constexpr int kPollMs = 50;

std::optional<MachineIdentity>& injectedIdentity()
{
    static std::optional<MachineIdentity> identity;
    return identity;
}

int& staleSeconds()
{
    static int seconds = 0;
    return seconds;
}

long long ownPid()
{
#ifdef _WIN32
    return static_cast<long long>(GetCurrentProcessId());
#else
    return static_cast<long long>(::getpid());
#endif
}

// Whether a process of this computer still runs.
bool processRuns(long long pid)
{
    if (pid <= 0)
        return false;
#ifdef _WIN32
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Access denied means the process exists but may not be opened, so it counts as running.
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool runs = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return runs;
#else
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists under
    // another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

struct LockInfo {
    bool parsed = false;
    long long pid = 0;
    std::string host;
    std::string machineId;
    double since = 0.0;
};

std::string lockContent()
{
    const MachineIdentity me = ThisMachine();
    char since[64];
    // Eight decimals of a day resolve to about a millisecond, so two locks taken by one process at
    // different times normally differ in content.
    std::snprintf(since, sizeof since, "%.8f", Now());
    return std::string(kLockMagic) + "\n" + std::to_string(ownPid()) + "\n" + me.host + "\n" + me.machineId + "\n" +
           since + "\n";
}

LockInfo parseLock(const std::string& bytes)
{
    LockInfo info;
    std::vector<std::string> lines;
    std::stringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Content that is too short or foreign leaves parsed false. Such a lock never counts as this
    // computer's, so only its age can free it.
    if (lines.size() < 5 || lines[0] != kLockMagic)
        return info;
    try {
        info.pid = std::stoll(lines[1]);
        info.since = std::stod(lines[4]);
    } catch (...) {
        return info;
    }
    info.host = lines[2];
    info.machineId = lines[3];
    info.parsed = true;
    return info;
}

// Seconds since the lock file last changed; negative when it cannot be told.
double ageSeconds(const std::string& path)
{
    std::error_code ec;
    const auto written = fs::last_write_time(fs::path(path), ec);
    if (ec)
        return -1.0;
    return std::chrono::duration<double>(fs::file_time_type::clock::now() - written).count();
}

bool thisComputer(const LockInfo& info)
{
    const MachineIdentity me = ThisMachine();
    return info.parsed && info.host == me.host && info.machineId == me.machineId;
}

// A lock counts as left behind when its holder has not renewed it for the
// stale time, or, on this computer, when its process is gone.
bool isStale(const LockInfo& info, double age)
{
    // Age decides first and for every computer, even if the holder's process still runs. Process
    // ids mean something only on this computer, so a lock from elsewhere is judged by age alone.
    if (age > StaleAfterSeconds())
        return true;
    return thisComputer(info) && info.pid != ownPid() && !processRuns(info.pid);
}

enum class Attempt { Taken, Held, Failed };

// One try: create the lock file; when one is there and left behind, remove
// it (only if it still holds what was judged) and try once more.
Attempt tryLock(const std::string& path, const std::string& content, LockOutcome& out)
{
    // The second round follows a removal or a file that vanished in between. If another program
    // creates its lock first, that one is judged afresh; when both rounds pass without success the
    // result is Held.
    for (int round = 0; round < 2; ++round) {
        std::string error;
        switch (CreateNewFile(path, content, &error)) {
        case CreateResult::Created:
            return Attempt::Taken;
        case CreateResult::Failed:
            out.error = error;
            return Attempt::Failed;
        case CreateResult::Exists:
            break;
        }
        std::string held;
        if (InspectPath(path) != PathKind::Regular) {
            out.error = NotARegularFileText(InspectPath(path));
            if (InspectPath(path) == PathKind::Missing)
                continue;
            return Attempt::Failed;
        }
        ReadWholeFile(path, held, nullptr, 4096);
        const LockInfo info = parseLock(held);
        const double age = ageSeconds(path);
        out.holder = {info.host, info.since, thisComputer(info)};
        // An age that cannot be read counts as held, so a doubtful lock is left in place.
        if (age < 0 || !isStale(info, age))
            return Attempt::Held;
        std::string again;
        ReadWholeFile(path, again, nullptr, 4096);
        // Different bytes mean that someone else has replaced the lock since it was judged, so the
        // verdict no longer applies to it.
        if (again != held)
            return Attempt::Held;
        if (!RemoveFile(path, &error)) {
            out.error = error;
            return Attempt::Failed;
        }
    }
    return Attempt::Held;
}

struct Held {
    std::string path;
    std::string content;
    std::string name;
    // The application object may delete the timer first; QPointer then turns null, and the delete
    // in ReleaseDetective does nothing.
    QPointer<QTimer> heartbeat; // owned by the application object
};

Held& held()
{
    static Held h;
    return h;
}

bool stillOurs(const std::string& path, const std::string& content)
{
    std::string now;
    return ReadWholeFile(path, now, nullptr, 4096) && now == content;
}

void startHeartbeat()
{
    if (!QCoreApplication::instance())
        return;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::CoarseTimer);
    // A third of the stale time leaves room for missed beats. The default gives min(30, 180 / 3) =
    // 30 s, a stale time of 6 gives 2 s, and 2 / 3 = 0 is raised to 1 s. The value is fixed when
    // the timer starts, so a changed stale time takes effect with the next lock.
    timer->setInterval(std::max(1, std::min(kHeartbeatSeconds, StaleAfterSeconds() / 3)) * 1000);
    QObject::connect(timer, &QTimer::timeout, [] { RenewDetectiveLock(); });
    timer->start();
    held().heartbeat = timer;
}
} // namespace

void SetMachineIdentity(std::optional<MachineIdentity> identity)
{
    injectedIdentity() = std::move(identity);
}

MachineIdentity ThisMachine()
{
    if (injectedIdentity())
        return *injectedIdentity();
    return {QSysInfo::machineHostName().toStdString(), QSysInfo::machineUniqueId().toStdString()};
}

void SetStaleAfterSeconds(int seconds)
{
    staleSeconds() = seconds;
}

int StaleAfterSeconds()
{
    return staleSeconds() > 0 ? staleSeconds() : kStaleAfterSeconds;
}

std::string DetectiveLockFileName(const std::string& dataDir, const std::string& name)
{
    return dataDir + name + kLockExtension;
}

LockOutcome LockDetective(const std::string& dataDir, const std::string& name)
{
    // Comes before the attempt, so if the new lock cannot be taken, no detective is held at all.
    // It also ends the old heartbeat before held() is filled again.
    ReleaseDetective();
    LockOutcome out;
    out.path = DetectiveLockFileName(dataDir, name);
    const std::string content = lockContent();
    switch (tryLock(out.path, content, out)) {
    case Attempt::Taken:
        out.state = LockState::Locked;
        held().path = out.path;
        held().content = content;
        held().name = name;
        startHeartbeat();
        break;
    case Attempt::Held:
        out.state = LockState::HeldElsewhere;
        break;
    case Attempt::Failed:
        out.state = LockState::Failed;
        break;
    }
    return out;
}

void ReleaseDetective()
{
    Held& h = held();
    delete h.heartbeat.data();
    // The file may have passed to another program meanwhile; removing it unchecked would free that
    // program's lock.
    if (!h.path.empty() && stillOurs(h.path, h.content))
        RemoveFile(h.path);
    h.path.clear();
    h.content.clear();
    h.name.clear();
}

std::string LockedDetective()
{
    return held().name;
}

bool RenewDetectiveLock()
{
    Held& h = held();
    if (h.path.empty())
        return false;
    if (!stillOurs(h.path, h.content)) {
        // Taken for left behind while this program slept: take it back when
        // nobody else has.
        return CreateNewFile(h.path, h.content) == CreateResult::Created;
    }
    std::error_code ec;
    // Only the time stamp changes. The content must stay as it was, because stillOurs compares it
    // byte for byte.
    fs::last_write_time(fs::path(h.path), fs::file_time_type::clock::now(), ec);
    return !ec;
}

UserListLock::UserListLock(const std::string& dataDir, int waitMs)
{
    outcome_.path = dataDir + kUserListLockName;
    content_ = lockContent();
    // A steady clock keeps the wait independent of changes to the system time. The deadline is
    // checked after an attempt, so even waitMs = 0 tries once; 3000 ms allow about 60 tries, 50 ms
    // apart.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        switch (tryLock(outcome_.path, content_, outcome_)) {
        case Attempt::Taken:
            outcome_.state = LockState::Locked;
            return;
        case Attempt::Failed:
            outcome_.state = LockState::Failed;
            return;
        case Attempt::Held:
            outcome_.state = LockState::HeldElsewhere;
            break;
        }
        // The state is already HeldElsewhere here, and the holder comes from the last attempt.
        if (std::chrono::steady_clock::now() >= until)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

UserListLock::~UserListLock()
{
    Release();
}

void UserListLock::Release()
{
    if (outcome_.state == LockState::Locked && stillOurs(outcome_.path, content_))
        RemoveFile(outcome_.path);
    // Marks the lock as given up, so a second Release, such as the destructor's, leaves the file
    // alone.
    outcome_.state = LockState::Failed;
    outcome_.error.clear();
}

} // namespace datalocks
