#pragma once
// Locks in the data folder, for programs of several users sharing it, on one
// computer or on several (a network share): one program at a time works for
// a detective, and one at a time changes the list of names on the keys.
//
// A lock is a small file made in one step that only one program can win; it
// names its program (process, computer, machine identity) and since when it
// holds it. A running program renews its detective's lock every
// kHeartbeatSeconds, so a lock whose file has not changed for
// kStaleAfterSeconds was left by a program that no longer runs and counts as
// free; on the same computer a lock whose process is gone is free at once.
// Lock files end in ".lock", which no file of a detective or of the list
// does, so nothing reading the folder mistakes them for data.
#include <memory>
#include <optional>
#include <string>

namespace datalocks {

constexpr int kHeartbeatSeconds = 30;
constexpr int kStaleAfterSeconds = 180;

// The computer as the locks name it. Tests give another one to play a
// program on another computer; nothing: this computer's own.
struct MachineIdentity {
    std::string host;
    std::string machineId;
};
void SetMachineIdentity(std::optional<MachineIdentity> identity);
MachineIdentity ThisMachine();
// How long a lock must go unrenewed to count as left behind (tests shorten
// it; the heartbeat then follows at a third of it). 0: kStaleAfterSeconds.
void SetStaleAfterSeconds(int seconds);
int StaleAfterSeconds();

// Who holds a lock that could not be taken.
struct LockHolder {
    std::string host;
    double since = 0.0; // days since 30.12.1899; 0 when the file does not say
    bool thisComputer = false;
};

enum class LockState {
    Locked,        // taken
    HeldElsewhere, // another running program holds it: holder
    Failed,        // the lock file cannot be made: error (German) says why
};
struct LockOutcome {
    LockState state = LockState::Failed;
    LockHolder holder;
    std::string path;  // the lock file
    std::string error; // the reason for Failed
};

// DataDir + name + ".lock".
std::string DetectiveLockFileName(const std::string& dataDir, const std::string& name);

// Takes the lock on a detective for the rest of the run (a lock held on
// another detective is given up first) and keeps it fresh while the program
// runs its event loop.
LockOutcome LockDetective(const std::string& dataDir, const std::string& name);
// Gives it up: at the end of the run, or when the login did not happen.
void ReleaseDetective();
// The detective this program holds, or "".
std::string LockedDetective();
// Renews the held lock now; the heartbeat calls it. False when the lock file
// is no longer this program's.
bool RenewDetectiveLock();

// Held while the list of names is re-read, changed and written: for
// milliseconds, never while a window waits for the user.
class UserListLock {
public:
    // Waits up to waitMs for another program to finish its change.
    explicit UserListLock(const std::string& dataDir, int waitMs = 3000);
    ~UserListLock();
    UserListLock(const UserListLock&) = delete;
    UserListLock& operator=(const UserListLock&) = delete;
    bool Locked() const { return outcome_.state == LockState::Locked; }
    const LockOutcome& Outcome() const { return outcome_; }
    // Gives the lock up before the end of the scope.
    void Release();

private:
    LockOutcome outcome_;
    std::string content_;
};

} // namespace datalocks
