#include "core/LocalTimeZone.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

namespace nolvex::LocalTimeZone {

namespace {

constexpr const char* kSystemZoneFile = "/etc/localtime";

struct FileStamp {
  dev_t device;
  ino_t inode;
  time_t modified;
  bool operator==(const FileStamp&) const = default;
};

// How long a refresh waits for the reads holding the zone to end before it leaves the change to
// its next call. Meanwhile new holders wait for it, so a steady stream of reads cannot keep it out.
constexpr std::chrono::milliseconds kLongestWaitForHolders{100};

// The threads holding the zone steady, and whether a refresh is waiting for them or at work.
struct ZoneUse {
  std::mutex guard;
  std::condition_variable changed;
  int holders = 0;
  bool refreshing = false;
};
ZoneUse zoneUse;
thread_local int steadyDepth = 0;

bool pinned = false;
std::string zoneFile;
// Two spellings of TZ naming the same file. The C library reads the zone again only when the
// text of TZ changes, so a refresh switches to the other one; the variable is never removed,
// which would let the environment's list move under another thread's look-up.
QByteArray spellings[2];
int spellingInUse = 0;
std::optional<FileStamp> readStamp;
std::atomic<int> changeCount{0};

// The identity of the zone file the link points at (a change of zone swaps the link's target).
std::optional<FileStamp> stampOfZoneFile() {
  struct stat status {};
  if (::stat(zoneFile.c_str(), &status) != 0) return std::nullopt;
  return FileStamp{status.st_dev, status.st_ino, status.st_mtime};
}

// ":/dir/file" and ":/dir/./file".
void spellOut(const std::string& file) {
  const size_t slash = file.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  spellings[0] = QByteArray(":") + QByteArray::fromStdString(file);
  spellings[1] = QByteArray(":") + QByteArray::fromStdString(dir + "/./" + name);
}

}  // namespace

void pin() {
  pinTo(kSystemZoneFile);
}

void pinTo(const char* file) {
  if (pinned || qEnvironmentVariableIsSet("TZ")) return;
  zoneFile = file;
  spellOut(zoneFile);
  spellingInUse = 0;
  readStamp = stampOfZoneFile();
  qputenv("TZ", spellings[spellingInUse]);
  ::tzset();
  pinned = true;
}

void unpin() {
  if (!pinned) return;
  const std::lock_guard lock(zoneUse.guard);
  pinned = false;
  readStamp.reset();
  qunsetenv("TZ");
  ::tzset();
}

void refreshIfChanged() {
  // This thread holds the zone itself; it looks again on a later call.
  if (!pinned || steadyDepth > 0) return;
  const auto now = stampOfZoneFile();
  if (now == readStamp) return;
  std::unique_lock lock(zoneUse.guard);
  zoneUse.refreshing = true;
  if (zoneUse.changed.wait_for(lock, kLongestWaitForHolders, [] { return zoneUse.holders == 0; })) {
    readStamp = now;
    spellingInUse = 1 - spellingInUse;
    // Qt's own zone reads take the lock qputenv takes.
    qputenv("TZ", spellings[spellingInUse]);
    ::tzset();
    changeCount.fetch_add(1, std::memory_order_release);
  }
  zoneUse.refreshing = false;
  lock.unlock();
  zoneUse.changed.notify_all();
}

int changes() {
  return changeCount.load(std::memory_order_acquire);
}

Steady::Steady() {
  if (steadyDepth++ > 0) return;
  std::unique_lock lock(zoneUse.guard);
  zoneUse.changed.wait(lock, [] { return !zoneUse.refreshing; });
  ++zoneUse.holders;
}

Steady::~Steady() {
  if (--steadyDepth > 0) return;
  std::unique_lock lock(zoneUse.guard);
  if (--zoneUse.holders > 0) return;
  lock.unlock();
  zoneUse.changed.notify_all();
}

}  // namespace nolvex::LocalTimeZone
