#pragma once
// A store writer in a child process that acknowledges each write through a pipe, killed part way:
// the parent reads acknowledgements until it has seen enough, kills the child, then reads those
// already in the pipe, so it knows every write the child saw succeed before it died.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace storetest {

// One whole acknowledgement of type Ack from the pipe; false at its end.
template <class Ack>
bool ReadAck(int fd, Ack& ack) {
  char* out = reinterpret_cast<char*>(&ack);
  size_t got = 0;
  while (got < sizeof ack) {
    ssize_t n = read(fd, out + got, sizeof ack - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// Forks; the child runs write(ackFd), which writes Acks and never returns. Each
// acknowledgement goes to onAck(ack, killed): before the kill, until onAck answers false; after
// it, every one left in the pipe. Answers the child's wait status, or nothing when it could not
// be started.
template <class Ack, class Write, class OnAck>
std::optional<int> KillAfterAcks(Write write, OnAck onAck) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(fds[0]);
    write(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  Ack ack{};
  while (ReadAck(fds[0], ack))
    if (!onAck(ack, false)) break;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (ReadAck(fds[0], ack)) onAck(ack, true);
  close(fds[0]);
  return status;
}

}  // namespace storetest
