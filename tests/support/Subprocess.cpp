// SPDX-License-Identifier: GPL-2.0-or-later
#include "Subprocess.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a child program with its stdin and stdout on pipes, writing the given bytes to its stdin
// while collecting all it prints, then waits for it and reports its exit status. Both pipes are
// close-on-exec, so only the copies moved onto descriptors 0 and 1 reach the child. The parent
// closes its copies of the child's ends so that end-of-file can be seen. Any failure before the
// child starts returns the default result: exit code -1 and empty output.
extern char** environ;

tagPROCESSRESULT RunProcess(const std::vector<std::string>& argv, const std::string& stdinBytes) {
    tagPROCESSRESULT result;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return result;
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    // The p variant searches PATH for args[0]; the pointers in args point into argv's strings,
    // which live through the call.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        return result;
    }
    // Feed and drain together so neither side can block on a full pipe.
    std::size_t written = 0;
    bool inOpen = true;
    if (stdinBytes.empty()) {
        close(in[1]);
        inOpen = false;
    } else {
        // Non-blocking, so a large input is written in partial chunks instead of stalling while
        // the child's output backs up.
        fcntl(in[1], F_SETFL, O_NONBLOCK);
    }
    for (;;) {
        // poll ignores a negative descriptor, so once stdin is closed only the output is watched.
        pollfd fds[2] = {{out[0], POLLIN, 0}, {inOpen ? in[1] : -1, POLLOUT, 0}};
        // On EINTR the loop simply retries; revents start at zero, so nothing is read or written
        // that round.
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (inOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(in[1], stdinBytes.data() + written, stdinBytes.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || written == stdinBytes.size()) {
                close(in[1]);
                inOpen = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[65536];
            const ssize_t n = read(out[0], buf, sizeof buf);
            // A read of 0 means the child closed stdout, which ends the loop.
            if (n <= 0) break;
            result.strStdout.append(buf, static_cast<std::size_t>(n));
        }
    }
    if (inOpen) close(in[1]);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1.
    result.nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
