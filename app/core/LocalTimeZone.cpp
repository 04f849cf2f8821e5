#include "core/LocalTimeZone.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace nolvex::LocalTimeZone {

namespace {

constexpr const char* kZoneFile = "/etc/localtime";
constexpr const char* kPinnedTz = ":/etc/localtime";

struct FileStamp {
  dev_t device;
  ino_t inode;
  time_t modified;
  bool operator==(const FileStamp&) const = default;
};

bool pinned = false;
std::optional<FileStamp> readStamp;
std::atomic<int> changeCount{0};

// The identity of the zone file the link points at (a change of zone swaps the link's target).
std::optional<FileStamp> stampOfZoneFile() {
  struct stat status {};
  if (::stat(kZoneFile, &status) != 0) return std::nullopt;
  return FileStamp{status.st_dev, status.st_ino, status.st_mtime};
}

}  // namespace

void pin() {
  if (pinned || std::getenv("TZ") != nullptr) return;
  readStamp = stampOfZoneFile();
  ::setenv("TZ", kPinnedTz, 1);
  ::tzset();
  pinned = true;
}

void refreshIfChanged() {
  if (!pinned) return;
  const auto now = stampOfZoneFile();
  if (now == readStamp) return;
  readStamp = now;
  // An unchanged TZ text keeps the zone already read: unset it for one read of the file, then
  // name the file again so that later conversions reuse what was just read.
  ::unsetenv("TZ");
  ::tzset();
  ::setenv("TZ", kPinnedTz, 1);
  ::tzset();
  ++changeCount;
}

int changes() {
  return changeCount.load(std::memory_order_acquire);
}

}  // namespace nolvex::LocalTimeZone
