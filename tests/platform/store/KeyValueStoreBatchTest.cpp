// Write batches: the writes inside one batch reach the file together or not at all. A child
// process writes batches made of two nested scopes (as a reward payment and the stage clear it
// pays for would be), telling the parent over a pipe about each write and each commit; the
// parent kills it with SIGKILL mid-batch and then finds every batch in the file whole or absent.
// A batch that fails (here: the process's file size limit, as a full disk would) is rolled back
// whole, in memory and in the file.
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

constexpr int kWritesPerBatch = 40;
// What the child tells the parent: a write of the batch, or the batch's commit.
struct Ack {
  int Batch;
  int Write;  // kCommitted once the outermost scope has ended and committed
};
constexpr int kCommitted = -1;

std::string KeyOf(int batch, int i) { return "batch " + std::to_string(batch) + " entry " + std::to_string(i); }

void SendAck(int fd, Ack ack) {
  if (write(fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) _exit(4);
}

// Batch after batch until killed. Each writes its entries in two nested scopes and moves "gold"
// to its own number, so gold always names the last whole batch. A short sleep between writes
// keeps the batch open long enough for the kill to land inside it.
[[noreturn]] void WriteBatches(const std::filesystem::path& path, int ackFd) {
  KeyValueStore store(path);
  if (!store.IsPersistent()) _exit(2);
  for (int batch = 0; batch < 10'000; ++batch) {
    {
      KeyValueStore::WriteBatch outer(store);
      for (int half = 0; half < 2; ++half) {
        KeyValueStore::WriteBatch inner(store);
        for (int i = half * kWritesPerBatch / 2; i < (half + 1) * kWritesPerBatch / 2; ++i) {
          bool saved = i % 2 == 0 ? store.SetInt(KeyOf(batch, i), i) : store.SetString(KeyOf(batch, i), std::string(300, 'a' + i % 26));
          if (!saved) _exit(3);
          SendAck(ackFd, {batch, i});
          usleep(200);
        }
      }
      if (!store.SetInt("gold", batch)) _exit(3);
      if (!outer.End()) _exit(5);
    }
    SendAck(ackFd, {batch, kCommitted});
  }
  _exit(0);
}

// Kills the child once it has acknowledged `killAt` writes of the batch `killBatch`. Answers the
// last batch whose commit was acknowledged (-1 for none).
int KillMidBatch(const std::filesystem::path& path, int killBatch, int killAt) {
  int lastCommitted = -1;
  const std::optional<int> status = storetest::KillAfterAcks<Ack>(
      [&path](int ackFd) { WriteBatches(path, ackFd); },
      [&](const Ack& ack, bool) {
        if (ack.Write == kCommitted) lastCommitted = std::max(lastCommitted, ack.Batch);
        return !(ack.Batch == killBatch && ack.Write == killAt);
      });
  if (!status) {
    ADD_FAILURE() << "the child could not be started";
    return -2;
  }
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL) << "the child ended before the kill, status " << *status;
  return lastCommitted;
}

// Every batch is in the store whole or not at all; answers how many are whole.
int WholeBatches(const KeyValueStore& store) {
  int whole = 0;
  for (int batch = 0;; ++batch) {
    int present = 0;
    for (int i = 0; i < kWritesPerBatch; ++i) present += store.HasKey(KeyOf(batch, i)) ? 1 : 0;
    if (present == 0) break;
    EXPECT_EQ(present, kWritesPerBatch) << "batch " << batch << " is in the file in part";
    for (int i = 0; i < kWritesPerBatch; ++i) {
      if (i % 2 == 0)
        EXPECT_EQ(store.GetInt(KeyOf(batch, i), -1), i);
      else
        EXPECT_EQ(store.GetString(KeyOf(batch, i)), std::string(300, 'a' + i % 26));
    }
    ++whole;
  }
  return whole;
}

TEST(KeyValueStoreBatch, AKillMidBatchLeavesEachBatchWholeOrAbsent) {
  TempDir dir;
  auto file = dir / "save.db";
  // Killed in the first half of the third batch, then, after the file has been reopened, in
  // the second half (the first inner scope already ended) of a later one.
  struct Kill {
    int Batch;
    int Write;
  };
  for (Kill at : {Kill{2, 5}, Kill{1, kWritesPerBatch / 2 + 3}}) {
    SCOPED_TRACE("killed at write " + std::to_string(at.Write) + " of batch " + std::to_string(at.Batch));
    int committed = KillMidBatch(file, at.Batch, at.Write);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_GE(committed, at.Batch - 1);

    LogCapture log;
    KeyValueStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    int whole = WholeBatches(store);
    // Every acknowledged commit is there; the batch the kill landed in may at most have
    // finished its commit in the moment before.
    EXPECT_GE(whole, committed + 1);
    EXPECT_LE(whole, at.Batch + 1);
    EXPECT_EQ(store.GetInt("gold", -1), whole - 1);
    // The next round starts from an empty store again.
    ASSERT_TRUE(store.DeleteAll());
  }
}

TEST(KeyValueStoreBatch, ReadsInsideABatchAnswerItsWritesAndNestedScopesJoinIt) {
  TempDir dir;
  auto file = dir / "save.db";
  {
    KeyValueStore store(file);
    ASSERT_TRUE(store.SetInt("gold", 10));
    KeyValueStore::WriteBatch outer(store);
    EXPECT_TRUE(store.InBatch());
    {
      KeyValueStore::WriteBatch inner(store);
      EXPECT_TRUE(store.SetInt("gold", 25));
      EXPECT_TRUE(store.SetString("Clear.Stage1", "1"));
      EXPECT_TRUE(store.DeleteKey("missing"));
      EXPECT_EQ(store.GetInt("gold"), 25);
      EXPECT_TRUE(inner.End());
      EXPECT_TRUE(inner.End());
    }
    EXPECT_TRUE(store.InBatch());
    EXPECT_TRUE(store.SetFloat("volume", 0.5f));
    EXPECT_TRUE(outer.End());
    EXPECT_FALSE(store.InBatch());
    EXPECT_FALSE(outer.Failed());
    // After the batch, writes are single commits again.
    EXPECT_TRUE(store.SetInt("soul", 3));
  }
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetInt("gold"), 25);
  EXPECT_EQ(reopened.GetString("Clear.Stage1"), "1");
  EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
  EXPECT_EQ(reopened.GetInt("soul"), 3);

  // A memory store takes batches too.
  KeyValueStore memory;
  {
    KeyValueStore::WriteBatch batch(memory);
    memory.SetInt("gold", 1);
    memory.DeleteAll();
    memory.SetInt("soul", 2);
  }
  EXPECT_FALSE(memory.HasKey("gold"));
  EXPECT_EQ(memory.GetInt("soul"), 2);
}

// The file size limit makes the batch's big write or its commit fail. Run in a child so the
// limit stays there; the parent then reads the file.
TEST(KeyValueStoreBatch, AFailedBatchIsRolledBackWholeAndRefusesItsLaterWrites) {
  TempDir dir;
  auto file = dir / "save.db";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store(file);
    if (!store.IsPersistent() || !store.SetInt("gold", 10) || !store.SetString("name", "old") ||
        !store.SetInt("Clear.Stage1", 0))
      _exit(2);
    std::error_code ignored;
    auto size = std::max(std::filesystem::file_size(file, ignored), std::filesystem::file_size(dir / "save.db-wal", ignored));
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(size) + 8192;
    signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    bool ended = true;
    {
      KeyValueStore::WriteBatch batch(store);
      store.SetInt("gold", 60);
      store.DeleteKey("Clear.Stage1");
      store.SetString("name", std::string(4 << 20, 'n'));
      // Whether the big write failed at once or only the commit will, nothing of the batch stays.
      if (batch.Failed() && store.SetInt("soul", 1)) _exit(4);
      ended = batch.End();
    }
    if (ended) _exit(5);
    if (store.GetInt("gold") != 10 || store.GetString("name") != "old" || !store.HasKey("Clear.Stage1") ||
        store.HasKey("soul"))
      _exit(6);
    if (store.InBatch()) _exit(7);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: no file, 3: no limit, 4: write after failure taken, 5: reported "
                                       "committed, 6: memory not rolled back, 7: batch left open";

  LogCapture log;
  KeyValueStore store(file);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(store.GetInt("gold"), 10);
  EXPECT_EQ(store.GetString("name"), "old");
  EXPECT_TRUE(store.HasKey("Clear.Stage1"));
  EXPECT_FALSE(store.HasKey("soul"));
}

TEST(KeyValueStoreBatch, ReopeningTheStoreMidBatchRollsItBackAndItsEndSaysSo) {
  TempDir dir;
  auto file = dir / "save.db";
  KeyValueStore store(file);
  ASSERT_TRUE(store.SetInt("gold", 10));
  LogCapture log;
  {
    KeyValueStore::WriteBatch batch(store);
    store.SetInt("gold", 99);
    store.OpenFile(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "write batch open"));
    EXPECT_TRUE(batch.Failed());
    EXPECT_FALSE(store.InBatch());
    EXPECT_EQ(store.GetInt("gold"), 10);
    // A batch begun on the reopened store is its own.
    KeyValueStore::WriteBatch next(store);
    store.SetInt("soul", 4);
    EXPECT_FALSE(batch.End());
    EXPECT_TRUE(store.InBatch());
    EXPECT_TRUE(next.End());
  }
  KeyValueStore::WriteBatch empty(store);
  EXPECT_TRUE(empty.End());
  store.OpenMemory();
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetInt("gold"), 10);
  EXPECT_EQ(reopened.GetInt("soul"), 4);
}

}  // namespace
}  // namespace platform
