#pragma once
// Locks in the data folder, for programs of several users sharing it: one
// program at a time works for a detective, and one at a time changes the
// list of names on the keys. The locks are lock files that name their
// program; a lock left by a program that no longer runs counts as free.
// Lock files end in ".lock", which no file of a detective or of the list
// does, so nothing reading the folder mistakes them for data.
#include <memory>
#include <string>

class QLockFile;

namespace datalocks {

// DataDir + name + ".lock".
std::string DetectiveLockFileName(const std::string& dataDir, const std::string& name);

// Takes the lock on a detective for the rest of the run (a lock held on
// another detective is given up first). False when another running program
// holds it.
bool LockDetective(const std::string& dataDir, const std::string& name);
// Gives it up: at the end of the run, or when the login did not happen.
void ReleaseDetective();
// The detective this program holds, or "".
std::string LockedDetective();

// Held while the list of names is re-read, changed and written.
class UserListLock {
public:
    // Waits up to waitMs for another program to finish its change.
    explicit UserListLock(const std::string& dataDir, int waitMs = 10000);
    ~UserListLock();
    UserListLock(const UserListLock&) = delete;
    UserListLock& operator=(const UserListLock&) = delete;
    bool Locked() const;

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace datalocks
