#include "platform/DataLocks.h"

#include <QLockFile>
#include <QString>

namespace datalocks {

namespace {
const char* const kLockExtension = ".lock";
const char* const kUserListLockName = "user.lst.lock";

struct Held {
    std::unique_ptr<QLockFile> lock;
    std::string name;
};

Held& held()
{
    static Held h;
    return h;
}

QString toQ(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

std::string DetectiveLockFileName(const std::string& dataDir, const std::string& name)
{
    return dataDir + name + kLockExtension;
}

bool LockDetective(const std::string& dataDir, const std::string& name)
{
    ReleaseDetective();
    auto lock = std::make_unique<QLockFile>(toQ(DetectiveLockFileName(dataDir, name)));
    // Held for hours: only a holder that no longer runs makes it stale,
    // never its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    held().lock = std::move(lock);
    held().name = name;
    return true;
}

void ReleaseDetective()
{
    if (held().lock)
        held().lock->unlock();
    held().lock.reset();
    held().name.clear();
}

std::string LockedDetective()
{
    return held().name;
}

UserListLock::UserListLock(const std::string& dataDir, int waitMs)
    : lock_(std::make_unique<QLockFile>(toQ(dataDir + kUserListLockName)))
{
    // A change takes milliseconds; a lock this old was left by a crash
    // on another machine sharing the folder.
    lock_->setStaleLockTime(30000);
    if (!lock_->tryLock(waitMs))
        lock_.reset();
}

UserListLock::~UserListLock()
{
    if (lock_)
        lock_->unlock();
}

bool UserListLock::Locked() const
{
    return lock_ != nullptr;
}

} // namespace datalocks
