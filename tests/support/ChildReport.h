#pragma once
// Runs a step in a forked child, where it may lower the process's limits,
// change its mounts or use up its handles without touching the test, and
// hands back what the child reports as text. The child ends with _exit
// after its report: nothing of the test runs twice.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// `step` gets the file descriptor the report goes to (a step that uses up
// handles must keep it) and returns the report. Empty when no pipe or no
// child could be made.
inline std::optional<std::string> RunInChild(const std::function<std::string(int reportFd)>& step)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string report = step(fds[1]);
        std::size_t done = 0;
        while (done < report.size()) {
            const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return text;
}
