// The canvas's media cards on the real libmpv plug-ins (null audio output): the process CPU time
// of one video frame of a generated 720 × 720 clip rendered in software and shown by its card, a
// repaint of that card, and the CPU time that 20 paused audio cards cost each second.
// Needs the ffmpeg program to make the clip.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>

#include "BenchSupport.h"
#include "audio/MpvAudioPlayers.h"
#include "audio/MpvMediaPlayer.h"
#include "models/canvas/CanvasContent.h"
#include "platform/MediaPlayer.h"
#include "platform/PlatformCells.h"
#include "widgets/inspector/canvas/CanvasVideoWidget.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex {
namespace {

// Adds up the CPU time of every thread in this process, so decoding on libmpv's own threads counts
// as well as painting on the main one. A single reading means nothing; the benchmarks subtract
// two. Time spent asleep adds nothing, and a child process such as ffmpeg is not in it.
double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Sleeps in the event loop, so that waiting costs no CPU of its own.
void pumpFor(int ms) {
  QEventLoop loop;
  // The loop is the timer's context object, so the timeout is delivered to it and dropped if the
  // loop is gone.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Waits in the event loop, looking every millisecond.
bool pumpUntilTrue(const std::function<bool()>& done, int ms) {
  // A condition that already holds returns here, without a turn of the event loop.
  if (done()) return true;
  QEventLoop loop;
  QTimer look;
  look.setInterval(1);
  // The condition is called again and again from inside the nested loop, so it has to be cheap and
  // must stay true once it has become true.
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  look.start();
  loop.exec();
  // The loop ends either on the condition or on the time limit, so asking once more tells the two
  // apart. A condition that comes true right at the limit still counts as met.
  return done();
}

// Runs ffmpeg to write one file into the directory and returns its path, or an empty string if the
// program is missing, fails or takes over two minutes. Callers test for the empty string and skip
// their benchmark. The file goes away with the directory, so the directory has to outlive the
// canvas that plays it.
QString makeMediaFile(const QTemporaryDir& dir, const QString& name, const QStringList& inputs,
                      const QStringList& codec) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return {};
  const QString path = dir.filePath(name);
  QProcess process;
  process.start(ffmpeg, QStringList{QStringLiteral("-v"), QStringLiteral("error"),
                                    QStringLiteral("-y")} +
                            inputs + codec + QStringList{QStringLiteral("-shortest"), path});
  // The exit code is looked at only once the process has finished. A process that could not start
  // also makes the wait return false.
  return process.waitForFinished(120'000) && process.exitCode() == 0 ? path : QString();
}

// Registers both players under their channel names. Each benchmark overrides the registry cell
// with this before it builds the canvas, so that the cards find these players.
std::shared_ptr<PlatformRegistry> realMediaPlugins() {
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel),
                           std::make_shared<plugins::MpvAudioPlayers>(QStringLiteral("null")));
  registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                           std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
  return registry;
}

// Builds a shown canvas section from encoded content. The section is given the caller's container,
// so callers declare the planner first and the section is destroyed before it.
std::unique_ptr<DrawingCanvasSection> mediaCanvas(Container& container, const CanvasContent& content) {
  DrawingCanvasInputs inputs;
  inputs.content = content.encode();
  inputs.fullScreen = true;
  // Changes the canvas reports are dropped, so a run writes nothing back to its content.
  inputs.onChanged = [](const std::optional<QString>&) {};
  auto section = std::make_unique<DrawingCanvasSection>(container, QStringLiteral("canvas-pane-bench"),
                                                        std::move(inputs));
  section->resize(1280, 900);
  section->show();
  return section;
}

void BM_VideoCardFrame(benchmark::State& state) {
  QTemporaryDir dir;
  // Ten minutes at 30 frames a second is 18,000 frames, far more than the 120 measured, so the
  // clip does not run out during the loop.
  const QString clip = makeMediaFile(
      dir, QStringLiteral("square.mp4"),
      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
       QStringLiteral("testsrc2=size=720x720:rate=30:duration=600")},
      {QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:v"),
       QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("5")});
  if (clip.isEmpty()) {
    state.SkipWithError("the ffmpeg program could not make the clip");
    return;
  }
  bench::BenchPlanner planner;
  planner.container().overrideWith(platformRegistryProvider,
                                    std::shared_ptr<const PlatformRegistry>(realMediaPlugins()));
  CanvasContent content;
  content.videos.append(CanvasVideoItem{.id = "square", .position = {20, 20}, .size = {720, 720},
                                        .path = clip});
  auto section = mediaCanvas(planner.container(), content);
  // The canvas names a video's view "vid-" plus the item's id. The cast is unchecked, so this id
  // must be that of a video card.
  auto* card = static_cast<CanvasVideoWidget*>(section->itemView(QStringLiteral("vid-square")));
  // A known length is awaited as well as the attachment, so that play is pressed on an opened
  // clip.
  if (!card || !pumpUntilTrue([&] { return card->attached() && card->lengthMs() > 0; }, 30'000)) {
    state.SkipWithError("the video did not open");
    return;
  }
  card->togglePlay();
  if (!pumpUntilTrue([&] { return card->playing(); }, 30'000)) {
    state.SkipWithError("the video did not play");
    return;
  }
  MediaSession& player = *planner.container().read(activeCanvasVideoProvider).state()->player;
  // A QImage's cache key stays the same for copies that share pixels and differs for new content,
  // so a new frame is noticed without comparing pixels.
  qint64 lastFrame = player.grabFrame().cacheKey();
  for (auto _ : state) {
    // CPU time of the whole process from one frame shown to the next: decoding, rendering in
    // software and painting the card.
    const double before = processCpuSeconds();
    // At 30 frames a second the wait lasts about 33 ms of wall time, but only the CPU time in it
    // is measured. The grab made at each millisecond's look is part of that cost.
    if (!pumpUntilTrue([&] { return player.grabFrame().cacheKey() != lastFrame; }, 5'000)) {
      state.SkipWithError("no frame came");
      return;
    }
    // The key is read afresh, since a later frame than the one that ended the wait may be there by
    // now.
    lastFrame = player.grabFrame().cacheKey();
    // Events already posted are delivered first, so their work falls inside this frame's measure
    // and the repaint follows it.
    QApplication::sendPostedEvents();
    card->repaint();
    state.SetIterationTime(processCpuSeconds() - before);
  }
  state.counters["frame_side"] = player.grabFrame().width();
}
// Manual time makes the library report the CPU seconds set in the loop in place of its own clock.
// At the clip's rate 120 iterations take about four seconds.
BENCHMARK(BM_VideoCardFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

// Times painting alone: the card is never told to play, and it is drawn into an image with the
// library's ordinary timing.
void BM_VideoCardRepaint(benchmark::State& state) {
  QTemporaryDir dir;
  const QString clip = makeMediaFile(
      dir, QStringLiteral("still.mp4"),
      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
       QStringLiteral("testsrc2=size=720x720:rate=30:duration=2")},
      {QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:v"),
       QStringLiteral("mpeg4")});
  if (clip.isEmpty()) {
    state.SkipWithError("the ffmpeg program could not make the clip");
    return;
  }
  bench::BenchPlanner planner;
  planner.container().overrideWith(platformRegistryProvider,
                                    std::shared_ptr<const PlatformRegistry>(realMediaPlugins()));
  CanvasContent content;
  // The start at 1,000 ms lies inside the loop range of 200 to 1,500 ms, and both lie inside the
  // two-second clip.
  content.videos.append(CanvasVideoItem{.id = "still", .position = {20, 20}, .size = {720, 720},
                                        .path = clip, .positionMs = 1000, .muted = false,
                                        .loopStartMs = 200, .loopEndMs = 1500});
  auto section = mediaCanvas(planner.container(), content);
  auto* card = static_cast<CanvasVideoWidget*>(section->itemView(QStringLiteral("vid-still")));
  if (!card || !pumpUntilTrue([&] { return card->attached(); }, 30'000)) {
    state.SkipWithError("the video did not open");
    return;
  }
  // The wait above ends as soon as the card is attached; this pause lets work still pending run
  // before the timing starts.
  pumpFor(500);
  QImage target(card->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    card->render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
}
BENCHMARK(BM_VideoCardRepaint)->Unit(benchmark::kMillisecond);

void BM_TwentyIdleAudioCardsPerSecond(benchmark::State& state) {
  QTemporaryDir dir;
  const QString tone = makeMediaFile(
      dir, QStringLiteral("tone.m4a"),
      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
       QStringLiteral("sine=frequency=440:duration=30")},
      {QStringLiteral("-c:a"), QStringLiteral("aac")});
  if (tone.isEmpty()) {
    state.SkipWithError("the ffmpeg program could not make the sound");
    return;
  }
  bench::BenchPlanner planner;
  planner.container().overrideWith(platformRegistryProvider,
                                    std::shared_ptr<const PlatformRegistry>(realMediaPlugins()));
  CanvasContent content;
  for (int i = 0; i < 20; ++i) {
    // Lays the cards out in rows of four, using whole-number division for the row: card 7 is in
    // column 3 of row 1, at x 920 and y 110. All of them open the same file.
    content.audios.append(CanvasAudioItem{.id = QStringLiteral("clip-%1").arg(i),
                                          .position = {20.0 + (i % 4) * 300.0, 20.0 + (i / 4) * 90.0},
                                          .size = {260, 64},
                                          .path = tone,
                                          .positionMs = 5000});
  }
  auto section = mediaCanvas(planner.container(), content);
  pumpFor(3000);  // every card opened, sought and settled
  for (auto _ : state) {
    // The second of waiting is wall time, while the result is the CPU time used in it: 10 ms would
    // mean one percent of one core.
    const double before = processCpuSeconds();
    pumpFor(1000);
    state.SetIterationTime(processCpuSeconds() - before);
  }
}
BENCHMARK(BM_TwentyIdleAudioCardsPerSecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  // The platform is chosen when QApplication is constructed, so this has to come first. A value
  // already in the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created before the benchmark library reads the arguments, as Qt takes its own options out of
  // argc and argv. The benchmarks need it for their widgets and event loops.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
