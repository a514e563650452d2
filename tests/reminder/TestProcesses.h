#pragma once
// Servers a test starts before its application connects to them (Xvfb, a session bus), and the
// tools it runs meanwhile (xrandr), without Qt's event loop: the application does not exist yet,
// or must not read the server's notices before the tool is done.
#include <QByteArray>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testproc {

inline pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Runs a tool to its end with its output thrown away; true when it succeeded.
inline bool runQuietly(const std::vector<std::string>& args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawn(args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return pid && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts a server that writes where it listens (a display number, a bus address) down the file
// descriptor it is given, and reads that line; empty when none came within waitMs.
inline QByteArray spawnAndReadLine(const std::function<std::vector<std::string>(int writeFd)>& args, pid_t& pid,
                                   int waitMs = 10000)
{
    pid = 0;
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid = spawn(args(fds[1]), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    QByteArray line;
    pollfd p{fds[0], POLLIN, 0};
    while (pid && !line.endsWith('\n') && poll(&p, 1, waitMs) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1) break;
        line += c;
    }
    ::close(fds[0]);
    return line.trimmed();
}

inline void stop(pid_t pid)
{
    if (!pid) return;
    ::kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Xvfb on a free display with these arguments after its own, named in DISPLAY; its process id,
// 0 when it did not start.
inline pid_t startXvfb(const std::vector<std::string>& args)
{
    pid_t pid = 0;
    const QByteArray display = spawnAndReadLine(
        [&](int fd) {
            std::vector<std::string> all{"Xvfb", "-displayfd", std::to_string(fd), "-nolisten", "tcp"};
            all.insert(all.end(), args.begin(), args.end());
            return all;
        },
        pid);
    if (display.isEmpty()) {
        stop(pid);
        return 0;
    }
    setenv("DISPLAY", (":" + display).constData(), 1);
    return pid;
}

} // namespace testproc
