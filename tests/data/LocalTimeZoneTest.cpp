#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "core/LocalTimeZone.h"
#include "data/records/LocalTimes.h"

namespace nolvex::testing {
namespace {

constexpr const char* kZoneFolder = "/usr/share/zoneinfo/";

// Seconds of 2025 around both of Berlin's clock changes and in between: each has another offset
// in Berlin than in New York.
std::vector<qint64> sampleSeconds() {
  std::vector<qint64> seconds;
  const qint64 first = QDateTime(QDate(2025, 3, 29), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
  for (int hour = 0; hour < 48; hour += 3) seconds.push_back(first + hour * 3600 + 17);
  const qint64 autumn = QDateTime(QDate(2025, 10, 25), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
  for (int hour = 0; hour < 48; hour += 3) seconds.push_back(autumn + hour * 3600 + 41);
  return seconds;
}

std::vector<int> offsetsIn(const char* zone, const std::vector<qint64>& seconds) {
  const QTimeZone tz(zone);
  std::vector<int> offsets;
  for (const qint64 second : seconds) {
    offsets.push_back(tz.offsetFromUtc(QDateTime::fromSecsSinceEpoch(second, Qt::UTC)));
  }
  return offsets;
}

// A zone file of the test's own, pinned in place of the system's, whose content the test swaps
// as a change of the machine's zone does; the environment is handed back afterwards.
class PinnedZoneFile {
 public:
  explicit PinnedZoneFile(const char* zone) : previousTz_(qgetenv("TZ")) {
    hadTz_ = qEnvironmentVariableIsSet("TZ");
    path_ = dir_.filePath(QStringLiteral("localtime"));
    swapTo(zone);
    qunsetenv("TZ");
    LocalTimeZone::pinTo(QFile::encodeName(path_).constData());
  }
  ~PinnedZoneFile() {
    LocalTimeZone::unpin();
    if (hadTz_) qputenv("TZ", previousTz_);
    ::tzset();
  }
  PinnedZoneFile(const PinnedZoneFile&) = delete;
  PinnedZoneFile& operator=(const PinnedZoneFile&) = delete;

  // Replaces the file in one step, as a new link target does.
  void swapTo(const char* zone) {
    const QString next = dir_.filePath(QStringLiteral("next"));
    QFile::remove(next);
    ASSERT_TRUE(QFile::copy(QLatin1String(kZoneFolder) + QLatin1String(zone), next)) << zone;
    ASSERT_EQ(
        std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path_).constData()), 0);
  }

 private:
  QTemporaryDir dir_;
  QString path_;
  QByteArray previousTz_;
  bool hadTz_ = false;
};

std::vector<int> localOffsets(const std::vector<qint64>& seconds) {
  std::vector<int> offsets;
  for (const qint64 second : seconds) {
    offsets.push_back(QDateTime::fromSecsSinceEpoch(second).offsetFromUtc());
  }
  return offsets;
}

TEST(LocalTimeZoneRefresh, AChangeWaitsForEveryHolderAndIsReadOnceTheyAreDone) {
  if (!QFile::exists(QLatin1String(kZoneFolder) + QLatin1String("Europe/Berlin"))) {
    GTEST_SKIP() << "no zone files on this machine";
  }
  const std::vector<qint64> seconds = sampleSeconds();
  const std::vector<int> berlin = offsetsIn("Europe/Berlin", seconds);
  const std::vector<int> newYork = offsetsIn("America/New_York", seconds);
  PinnedZoneFile zone("Europe/Berlin");
  ASSERT_EQ(localOffsets(seconds), berlin);

  // A holder on this thread, then one on another; the zone goes to New York and back.
  struct Case {
    const char* name;
    bool otherThread;
    const char* next;
    const std::vector<int>& was;
    const std::vector<int>& becomes;
  };
  for (const Case& held : {Case{"this thread", false, "America/New_York", berlin, newYork},
                           Case{"another thread", true, "Europe/Berlin", newYork, berlin}}) {
    SCOPED_TRACE(held.name);
    const int before = LocalTimeZone::changes();
    std::promise<void> holding;
    std::promise<void> letGo;
    std::thread holder;
    std::optional<LocalTimeZone::Steady> here;
    if (held.otherThread) {
      holder = std::thread([&] {
        const LocalTimeZone::Steady steady;
        holding.set_value();
        letGo.get_future().wait();
      });
      holding.get_future().wait();
    } else {
      here.emplace();
    }
    zone.swapTo(held.next);
    LocalTimeZone::refreshIfChanged();
    EXPECT_EQ(LocalTimeZone::changes(), before);
    EXPECT_EQ(localOffsets(seconds), held.was);

    if (held.otherThread) {
      letGo.set_value();
      holder.join();
    } else {
      here.reset();
    }
    LocalTimeZone::refreshIfChanged();
    EXPECT_EQ(LocalTimeZone::changes(), before + 1);
    EXPECT_EQ(localOffsets(seconds), held.becomes);
  }
}

TEST(LocalTimeZoneRefresh, AWorkerReadsEachBatchInOneZoneWhileTheMainThreadFollowsChanges) {
  if (!QFile::exists(QLatin1String(kZoneFolder) + QLatin1String("America/New_York"))) {
    GTEST_SKIP() << "no zone files on this machine";
  }
  const std::vector<qint64> seconds = sampleSeconds();
  const std::vector<int> berlin = offsetsIn("Europe/Berlin", seconds);
  const std::vector<int> newYork = offsetsIn("America/New_York", seconds);
  PinnedZoneFile zone("Europe/Berlin");

  std::atomic<bool> stop{false};
  int berlinBatches = 0;
  int newYorkBatches = 0;
  int mixedBatches = 0;
  std::thread worker([&] {
    while (!stop.load()) {
      // As a read of rows does it: the kept local times and Qt's own conversions, both ways.
      const LocalZoneCheckedOnce read;
      std::vector<int> offsets;
      bool roundTrips = true;
      for (const qint64 second : seconds) {
        const QDateTime kept = localTimeOfSecond(second);
        const QDateTime made = QDateTime::fromSecsSinceEpoch(second);
        offsets.push_back(made.offsetFromUtc());
        roundTrips = roundTrips && kept.offsetFromUtc() == made.offsetFromUtc() &&
                     QDateTime(made.date(), made.time()).toSecsSinceEpoch() == second;
      }
      if (roundTrips && offsets == berlin) {
        ++berlinBatches;
      } else if (roundTrips && offsets == newYork) {
        ++newYorkBatches;
      } else {
        ++mixedBatches;
      }
    }
  });

  constexpr int kChanges = 60;
  const char* zones[] = {"America/New_York", "Europe/Berlin"};
  const int first = LocalTimeZone::changes();
  for (int change = 0; change < kChanges; ++change) {
    zone.swapTo(zones[change % 2]);
    // The worker holds the zone through each batch: the change is read between two of them.
    while (LocalTimeZone::changes() == first + change) {
      LocalTimeZone::refreshIfChanged();
      std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stop = true;
  worker.join();

  EXPECT_EQ(LocalTimeZone::changes(), first + kChanges);
  EXPECT_EQ(mixedBatches, 0);
  EXPECT_GT(berlinBatches, 0);
  EXPECT_GT(newYorkBatches, 0);
  // The last zone read is Berlin's again.
  EXPECT_EQ(localOffsets(seconds), berlin);
}

}  // namespace
}  // namespace nolvex::testing
