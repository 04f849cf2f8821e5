#pragma once
// Test helper: a render job for the music library's cache that the test holds and releases per
// seed, makes fail per seed, and counts; its renders are tiny WAV files.

#include <QByteArray>
#include <QSet>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "state/sound/GeneratedMusicCache.h"
#include "utils/sound/WavWriter.h"

namespace nolvex::testing {

class MusicRenderGate {
 public:
  MusicRenderGate() = default;
  MusicRenderGate(const MusicRenderGate&) = delete;
  MusicRenderGate& operator=(const MusicRenderGate&) = delete;
  // Lets every held render finish and waits for the workers, which use this gate.
  ~MusicRenderGate() {
    releaseAll();
    QThreadPool::globalInstance()->waitForDone();
  }

  GeneratedMusicCache::RenderJob job() {
    return [this](qint64 seed, double seconds) { return render(seed, seconds); };
  }
  // Renders from now on wait until their seed is released.
  void hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void release(qint64 seed) {
    {
      std::lock_guard lock(mutex_);
      released_.insert(seed);
    }
    wake_.notify_all();
  }
  void releaseAll() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    wake_.notify_all();
  }
  // Renders of the seed give nothing to play.
  void fail(qint64 seed) {
    std::lock_guard lock(mutex_);
    failing_.insert(seed);
  }
  int renders() {
    std::lock_guard lock(mutex_);
    return renders_;
  }
  // Renders that have handed back their bytes.
  int finished() {
    std::lock_guard lock(mutex_);
    return finished_;
  }
  // The seconds each render was given, in the order they started.
  std::vector<double> lengths() {
    std::lock_guard lock(mutex_);
    return lengths_;
  }

 private:
  QByteArray render(qint64 seed, double seconds) {
    std::unique_lock lock(mutex_);
    ++renders_;
    lengths_.push_back(seconds);
    wake_.wait_for(lock, std::chrono::seconds(20),
                   [&] { return !holding_ || released_.contains(seed); });
    ++finished_;
    if (failing_.contains(seed)) return {};
    const std::vector<qint16> samples(64 + static_cast<std::size_t>(seed % 64), 0);
    return wav(samples);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool holding_ = false;
  QSet<qint64> released_;
  QSet<qint64> failing_;
  int renders_ = 0;
  int finished_ = 0;
  std::vector<double> lengths_;
};

}  // namespace nolvex::testing
