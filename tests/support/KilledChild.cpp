/*
 * Forks a child, waits on a pipe until it reports ready, then kills it and checks how it ended.
 */
#include "tests/support/KilledChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorlin::test {

bool RunUntilKilled(const std::function<void(const std::function<void()>& ready)>& child, unsigned delayMicroseconds) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(pipeEnds[0]);
        const int writeEnd = pipeEnds[1];
        child([writeEnd] {
            char byte = 1;
            (void)!write(writeEnd, &byte, 1);
        });
        for (;;) pause();  // killed here at the latest
    }
    // With the parent's write end closed, a child that dies before reporting makes the read return
    // 0 instead of blocking forever.
    close(pipeEnds[1]);
    char byte = 0;
    const bool told = read(pipeEnds[0], &byte, 1) == 1;
    close(pipeEnds[0]);
    if (told && delayMicroseconds > 0) usleep(delayMicroseconds);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exited by itself or died from another signal gives false, even if it had
    // reported ready.
    return told && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace quorlin::test
