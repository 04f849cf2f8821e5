#include "data/records/LocalTimes.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LocalTimeZone.h"

namespace nolvex {
namespace {

// Where the C library finds the zone when TZ is not set.
constexpr const char* kZoneFile = "/etc/localtime";
// How long a look at that file holds: a change of the machine's zone shows within this time.
constexpr std::chrono::milliseconds kZoneFileLookHolds{1000};
// 4096 recent answers: the several windows a timeline keeps, with room to spare.
constexpr int kSlotBits = 12;
constexpr qint64 kNoSecond = std::numeric_limits<qint64>::min();

// What decides the local zone: the TZ variable, or without it the identity of the zone's file;
// and the zone read anew under a TZ naming that file (LocalTimeZone::refreshIfChanged).
struct ZoneStamp {
  int rereads = 0;
  bool tzSet = false;
  std::string tz;
  std::array<qint64, 7> file{};

  bool operator==(const ZoneStamp&) const = default;
};

std::array<qint64, 7> zoneFileIdentity() {
  struct stat seen {};
  if (::stat(kZoneFile, &seen) != 0) return {};
  return {static_cast<qint64>(seen.st_dev),         static_cast<qint64>(seen.st_ino),
          static_cast<qint64>(seen.st_size),        static_cast<qint64>(seen.st_mtim.tv_sec),
          static_cast<qint64>(seen.st_mtim.tv_nsec), static_cast<qint64>(seen.st_ctim.tv_sec),
          static_cast<qint64>(seen.st_ctim.tv_nsec)};
}

class RecentLocalTimes {
 public:
  RecentLocalTimes() : slots_(size_t{1} << kSlotBits) {}

  QDateTime at(qint64 seconds) {
    // Outside a read, this one conversion holds the zone steady by itself.
    std::optional<LocalTimeZone::Steady> alone;
    if (checkHolders_ == 0) {
      alone.emplace();
      checkZone();
    }
    Slot& slot = slots_[slotOf(seconds)];
    if (slot.seconds != seconds) {
      slot.time = QDateTime::fromSecsSinceEpoch(seconds);
      slot.seconds = seconds;
    }
    return slot.time;
  }

  void hold() {
    if (checkHolders_++ == 0) {
      steady_.emplace();
      checkZone();
    }
  }
  void release() {
    if (--checkHolders_ == 0) steady_.reset();
  }

 private:
  struct Slot {
    qint64 seconds = kNoSecond;
    QDateTime time;
  };

  static size_t slotOf(qint64 seconds) {
    return static_cast<size_t>((static_cast<quint64>(seconds) * 0x9E3779B97F4A7C15ULL) >>
                               (64 - kSlotBits));
  }

  // Forgets every answer when the zone is no longer the one they were made in.
  void checkZone() {
    ZoneStamp now;
    now.rereads = LocalTimeZone::changes();
    if (const char* tz = std::getenv("TZ")) {
      now.tzSet = true;
      now.tz = tz;
    }
    if (!now.tzSet) {
      const auto clock = std::chrono::steady_clock::now();
      if (stamp_.tzSet || clock - fileLookedAt_ >= kZoneFileLookHolds) {
        now.file = zoneFileIdentity();
        fileLookedAt_ = clock;
      } else {
        now.file = stamp_.file;
      }
    }
    if (now == stamp_ && filled_) return;
    stamp_ = std::move(now);
    filled_ = true;
    for (Slot& slot : slots_) slot = Slot{};
  }

  std::vector<Slot> slots_;
  ZoneStamp stamp_;
  bool filled_ = false;
  std::chrono::steady_clock::time_point fileLookedAt_{};
  int checkHolders_ = 0;
  std::optional<LocalTimeZone::Steady> steady_;
};

RecentLocalTimes& recentLocalTimes() {
  thread_local const std::unique_ptr<RecentLocalTimes> times =
      std::make_unique<RecentLocalTimes>();
  return *times;
}

}  // namespace

QDateTime localTimeOfSecond(qint64 seconds) {
  return recentLocalTimes().at(seconds);
}

LocalZoneCheckedOnce::LocalZoneCheckedOnce() {
  recentLocalTimes().hold();
}

LocalZoneCheckedOnce::~LocalZoneCheckedOnce() {
  recentLocalTimes().release();
}

}  // namespace nolvex
