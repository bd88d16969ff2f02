#pragma once
// A game played in a child process up to a point, where it is killed as a phone kills a game in
// the background: the parent then starts the game again over the same save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace e2e {

struct KilledChild {
  bool Reached = false;  // the child said it reached its point before it ended
  int Status = 0;        // its wait status
  bool KilledThere() const { return Reached && WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL; }
};

// In the child: says the point is reached and waits there to be killed.
[[noreturn]] inline void ReachedAndWait(int signalFd) {
  const char reached = 'r';
  if (write(signalFd, &reached, 1) != 1) _exit(4);
  for (;;) pause();
}

// Forks; the child runs play(signalFd), which calls ReachedAndWait at its point, or _exits with a
// code naming where it stopped. The parent waits for one or the other, kills the child and
// reaps it.
template <class Play>
KilledChild RunUntilKilled(Play&& play) {
  KilledChild result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return result;
  }
  if (child == 0) {
    close(fds[0]);
    play(fds[1]);
    _exit(3);
  }
  close(fds[1]);
  char signal = 0;
  ssize_t got = 0;
  do got = read(fds[0], &signal, 1);
  while (got < 0 && errno == EINTR);
  kill(child, SIGKILL);
  waitpid(child, &result.Status, 0);
  close(fds[0]);
  result.Reached = got == 1;
  return result;
}

}  // namespace e2e
