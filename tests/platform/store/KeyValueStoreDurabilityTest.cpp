// An acknowledged write survives the process being killed. A child process writes a burst of
// entries and tells the parent over a pipe about each write once its Set has returned; the
// parent kills the child mid-burst with SIGKILL, then opens the file itself and looks for every
// write it was told about. Several rounds on the same file also show that a file recovered
// after a kill keeps taking writes and survives the next kill.
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "AckedChild.h"
#include "platform/store/TempDir.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

using testing::TempDir;

// The child stops by itself after this many writes, should the parent never kill it.
constexpr int kMaxWrites = 1'000'000;

std::string KeyOf(int round, int i) { return "round " + std::to_string(round) + " write " + std::to_string(i); }

// The child's burst: one entry per write, of the three kinds in turn, plus a progress counter
// overwritten every time. Only async-signal-safe exits from here on: the child never returns
// into the test framework.
[[noreturn]] void WriteBurst(const std::filesystem::path& path, int round, int ackFd) {
  KeyValueStore store(path);
  if (!store.IsPersistent()) _exit(2);
  for (int i = 0; i < kMaxWrites; ++i) {
    std::string key = KeyOf(round, i);
    bool saved = i % 3 == 0   ? store.SetInt(key, i)
                 : i % 3 == 1 ? store.SetFloat(key, static_cast<float>(i) + 0.5f)
                              : store.SetString(key, std::to_string(i));
    if (!saved || !store.SetInt("progress " + std::to_string(round), i)) _exit(3);
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
  _exit(0);
}

// Runs one child, kills it once `killAfter` writes are acknowledged, and answers the last
// acknowledged write (every write up to it was acknowledged in order).
int KillMidBurst(const std::filesystem::path& path, int round, int killAfter) {
  int last = -1, acks = 0;
  const std::optional<int> status = storetest::KillAfterAcks<int>(
      [&path, round](int ackFd) { WriteBurst(path, round, ackFd); },
      [&](int ack, bool) {
        // Acknowledgements sent before the kill are still in the pipe after it.
        EXPECT_EQ(ack, last + 1);
        last = ack;
        return ++acks < killAfter;
      });
  if (!status) {
    ADD_FAILURE() << "the child could not be started";
    return -1;
  }
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
      << "the child ended before the kill, status " << *status;
  EXPECT_GE(last + 1, killAfter);
  return last;
}

void ExpectRoundSaved(const KeyValueStore& store, int round, int lastAck) {
  SCOPED_TRACE("round " + std::to_string(round));
  for (int i = 0; i <= lastAck; ++i) {
    std::string key = KeyOf(round, i);
    if (i % 3 == 0)
      ASSERT_EQ(store.GetInt(key, -1), i) << key;
    else if (i % 3 == 1)
      ASSERT_EQ(store.GetFloat(key, -1.f), static_cast<float>(i) + 0.5f) << key;
    else
      ASSERT_EQ(store.GetString(key, "absent"), std::to_string(i)) << key;
  }
  // The write after the last acknowledged one may or may not have been committed; nothing
  // later can have been.
  int progress = store.GetInt("progress " + std::to_string(round), -1);
  EXPECT_TRUE(progress == lastAck || progress == lastAck + 1) << progress << " after ack " << lastAck;
  EXPECT_FALSE(store.HasKey(KeyOf(round, lastAck + 2)));
}

TEST(KeyValueStoreDurability, EveryAcknowledgedWriteSurvivesAKillMidBurst) {
  TempDir dir;
  auto file = dir / "save.db";
  std::vector<int> lastAcks;
  for (int round = 0; round < 3; ++round) {
    lastAcks.push_back(KillMidBurst(file, round, 60 + 45 * round));
    ASSERT_FALSE(::testing::Test::HasFailure());

    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(dir.NamesStartingWith("save.db.corrupt-").empty());
    for (int earlier = 0; earlier <= round; ++earlier) ExpectRoundSaved(store, earlier, lastAcks[earlier]);
  }
}

// A write the disk refuses (here: the file size limit of the process, as a full disk would) is
// reported as failed and leaves both the store and the file as they were. Run in a child so
// the limit stays there.
TEST(KeyValueStoreDurability, AWriteTheDiskRefusesIsReportedAndChangesNothing) {
  TempDir dir;
  auto file = dir / "save.db";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store(file);
    if (!store.IsPersistent() || !store.SetString("name", "old")) _exit(2);
    std::error_code ignored;
    auto size = std::max(std::filesystem::file_size(file, ignored),
                         std::filesystem::file_size(dir / "save.db-wal", ignored));
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(size) + 8192;
    signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    if (store.SetString("name", std::string(1 << 20, 'n'))) _exit(4);
    if (store.GetString("name") != "old") _exit(5);
    if (store.SetInt("gold", 3) && store.GetInt("gold") != 3) _exit(6);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: no file, 3: no limit, 4: reported saved, 5: read changed";

  LogCapture log;
  KeyValueStore store(file);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(store.GetString("name"), "old");
}

}  // namespace
}  // namespace platform
