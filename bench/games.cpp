// Frame costs of the mini-games, each reported as the median (p50_ms) and 99th percentile
// (p99_ms) of the processor time one frame takes (all threads of the process, so time lost to
// other programs on a busy machine does not count; wall_p50_ms and wall_p99_ms give the wall
// clock's view): the Dodge Work board painted at 1360 × 400 with 30 blocks and 10 hit
// marks, 10,000 engine steps, and the Bubble Pop board at 800 × 600 with 26 bubbles, 10 golden
// bursts and the 7 glows. The goal is under 8 ms a frame; run it on one core
// (taskset -c 0 build/bench/bench_games).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "models/game/LaneFallerEngine.h"
#include "theme/BundledFonts.h"
#include "widgets/game/LaneBoard.h"
#include "widgets/game/PopPainter.h"

namespace {

using nolvex::DodgeGameEngine;
using nolvex::FallingPiece;
using nolvex::PieceBurst;

using FrameClock = std::chrono::steady_clock;

double processMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Times each frame between start() and stop() and reports the median and the 99th percentile.
class FrameTimes {
 public:
  void start() {
    wallStart_ = FrameClock::now();
    cpuStart_ = processMilliseconds();
  }
  void stop() {
    cpu_.push_back(processMilliseconds() - cpuStart_);
    wall_.push_back(std::chrono::duration<double, std::milli>(FrameClock::now() - wallStart_).count());
  }
  void report(benchmark::State& state) {
    report(state, cpu_, "p50_ms", "p99_ms");
    report(state, wall_, "wall_p50_ms", "wall_p99_ms");
  }

 private:
  static void report(benchmark::State& state, std::vector<double>& times, const char* median,
                     const char* high) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    const auto at = [&times](double q) {
      return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    state.counters[median] = at(0.5);
    state.counters[high] = at(0.99);
  }

  FrameClock::time_point wallStart_;
  double cpuStart_ = 0;
  std::vector<double> cpu_;
  std::vector<double> wall_;
};

DodgeGameEngine busyDodgeBoard() {
  DodgeGameEngine engine(std::make_unique<nolvex::SeededGameRandom>(7));
  for (int i = 0; i < 30; ++i) {
    engine.pieces.push_back(FallingPiece{QString::number(i), i % 5, i % 8, -30.0 + i * 22, 1});
  }
  for (int i = 0; i < 10; ++i) {
    engine.bursts.push_back(PieceBurst{i % 5, i % 8, 530, false, 1 - i * 0.09});
  }
  return engine;
}

void dodgeBoardPaint(benchmark::State& state) {
  const DodgeGameEngine engine = busyDodgeBoard();
  QImage board(1360, 400, QImage::Format_ARGB32_Premultiplied);
  const nolvex::LaneBoardPainter painter;
  FrameTimes times;
  for (auto _ : state) {
    times.start();
    board.fill(Qt::transparent);
    QPainter canvas(&board);
    painter.paint(canvas, QSizeF(board.size()), engine);
    canvas.end();
    times.stop();
    benchmark::DoNotOptimize(board.constBits());
  }
  times.report(state);
}

void dodgeEngineSteps(benchmark::State& state) {
  for (auto _ : state) {
    DodgeGameEngine engine(std::make_unique<nolvex::SeededGameRandom>(11));
    for (int step = 0; step < 10000; ++step) {
      engine.tick(1.0 / 60);
      if (engine.over) engine.restart();
    }
    benchmark::DoNotOptimize(engine.score);
  }
}

void popBoardPaint(benchmark::State& state) {
  std::vector<nolvex::PopBubble> bubbles;
  for (int i = 0; i < 26; ++i) {
    bubbles.push_back(nolvex::PopBubble{30.0 + (i * 97) % 740, 40.0 + (i * 53) % 520,
                                        20.0 + (i * 7) % 60, 40, i * 0.7, i * 37.0, i % 9 == 0,
                                        i * 0.3});
  }
  std::vector<nolvex::PopBurst> bursts;
  for (int i = 0; i < 10; ++i) {
    bursts.push_back(nolvex::PopBurst{QPointF(80.0 + i * 70, 300), 40, i * 30.0, true, 3 + i,
                                      i * 97, 0.05 + i * 0.08});
  }
  QImage board(800, 600, QImage::Format_ARGB32_Premultiplied);
  const nolvex::PopPainter painter;
  FrameTimes times;
  double clock = 0;
  for (auto _ : state) {
    times.start();
    QPainter canvas(&board);
    painter.paint(canvas, QSizeF(board.size()), bubbles, bursts, clock);
    canvas.end();
    times.stop();
    clock += 1.0 / 60;
    benchmark::DoNotOptimize(board.constBits());
  }
  times.report(state);
}

}  // namespace

int main(int argc, char** argv) {
  // The bursts' labels need a GUI application and the bundled fonts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  nolvex::registerBundledFonts();
  benchmark::RegisterBenchmark("dodge_board_paint", dodgeBoardPaint)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("dodge_engine_10000_steps", dodgeEngineSteps)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("pop_board_paint", popBoardPaint)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
