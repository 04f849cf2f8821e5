// The media player on libmpv with the null audio output: the process CPU time per video frame of
// a 1920 × 1080 clip rendered in software into an image, over 5 s of playback, and the time from
// opening a local clip to its first frame. Needs the ffmpeg program to make the clip.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>
#include <functional>

#include "audio/MpvMediaPlayer.h"
#include "platform/MediaPlayer.h"

namespace nolvex {
namespace {

// Counts CPU time of every thread in the process, so decoding and rendering on worker threads are
// included. The value means something only as a difference between two calls.
double mediaCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Waits in the event loop, looking every millisecond.
bool pumpUntilMedia(const std::function<bool()>& done, int ms) {
  // A condition that already holds returns here without starting an event loop.
  if (done()) return true;
  QEventLoop loop;
  QTimer look;
  look.setInterval(1);
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  // The loop is the timer's context object, so when the loop ends early and is destroyed, the
  // pending timeout goes with it.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  look.start();
  loop.exec();
  // Asks once more after the loop, so a condition met right at the deadline still counts. A
  // predicate with side effects therefore runs this extra time too.
  return done();
}

// Returns an empty string when ffmpeg is not found, fails or runs past 300 s. The clip lies inside
// the caller's directory and is removed with it, so that directory must outlive playback.
QString makeFullHdClip(const QTemporaryDir& dir, int seconds) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return {};
  const QString path = dir.filePath(QStringLiteral("full-hd.mp4"));
  QProcess process;
  process.start(ffmpeg,
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                 QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("testsrc2=size=1920x1080:rate=30:duration=%1").arg(seconds),
                 QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:v"),
                 QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("5"), path});
  return process.waitForFinished(300'000) && process.exitCode() == 0 ? path : QString();
}

void BM_SoftwareFrameOfFullHdClip(benchmark::State& state) {
  QTemporaryDir dir;
  const QString clip = makeFullHdClip(dir, 20);
  if (clip.isEmpty()) {
    state.SkipWithError("the ffmpeg program could not make the clip");
    return;
  }
  plugins::MpvMediaPlayer player(QStringLiteral("null"));
  std::unique_ptr<MediaSession> session = player.createSession();
  if (!session) {
    state.SkipWithError("no media player");
    return;
  }
  // Looping keeps frames coming if the wait for the first frame and the 5 s of measuring outlast
  // the 20 s clip.
  session->setLoopMode(LoopMode::One);
  session->open({clip}, MediaStart::Playing);
  if (!pumpUntilMedia([&] { return !session->grabFrame().isNull(); }, 30'000)) {
    state.SkipWithError("no first frame");
    return;
  }
  for (auto _ : state) {
    // Every frame rendered over 5 s of playback, and the CPU time they cost the process.
    qint64 lastFrame = session->grabFrame().cacheKey();
    int frames = 0;
    const double before = mediaCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // The predicate does the counting: about every millisecond it grabs a frame, and a changed
    // cache key means a new one. It ends the run at 5 s; the 6 s limit is only a backstop.
    pumpUntilMedia(
        [&] {
          const qint64 key = session->grabFrame().cacheKey();
          if (key != lastFrame) {
            lastFrame = key;
            ++frames;
          }
          return wall.elapsed() >= 5'000;
        },
        6'000);
    const double cpu = mediaCpuSeconds() - before;
    // Reports CPU seconds per frame: 1.5 s over 150 frames gives 0.01, shown as 10 ms. With no new
    // frame the whole CPU time is reported, which avoids dividing by zero.
    state.SetIterationTime(frames > 0 ? cpu / frames : cpu);
    state.counters["frames"] = frames;
    state.counters["cpu_s"] = cpu;
  }
  state.counters["frame_width"] = session->grabFrame().width();
}
BENCHMARK(BM_SoftwareFrameOfFullHdClip)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_OpenToFirstFrame(benchmark::State& state) {
  QTemporaryDir dir;
  const QString clip = makeFullHdClip(dir, 3);
  if (clip.isEmpty()) {
    state.SkipWithError("the ffmpeg program could not make the clip");
    return;
  }
  // Built once outside the loop, so the measured time covers creating and opening a session but
  // not constructing the player.
  plugins::MpvMediaPlayer player(QStringLiteral("null"));
  for (auto _ : state) {
    QElapsedTimer wall;
    wall.start();
    std::unique_ptr<MediaSession> session = player.createSession();
    if (!session) {
      state.SkipWithError("no media player");
      return;
    }
    session->open({clip}, MediaStart::Playing);
    if (!pumpUntilMedia([&] { return !session->grabFrame().isNull(); }, 30'000)) {
      state.SkipWithError("no first frame");
      return;
    }
    // Read before closing, so teardown is not counted. Polling makes the result coarse by about a
    // millisecond.
    state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
    session->close();
  }
}
BENCHMARK(BM_OpenToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform plugin when constructed. A value
  // already set by the user is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
