// Speed of the agent's canvas and board tools on big content: a note added to a canvas of 5,000
// strokes (decoded, extended and written back whole) beside the codec's round trip alone, and a
// board read among 200 boards that hold 50 connections each. Times are milliseconds per call.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpTool.h"
#include "mcp/TarpinTools.h"
#include "models/canvas/CanvasContent.h"
#include "platform/PlatformCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

// Calls two agent tools directly through their handlers, with JSON arguments and a planner
// database behind them, so the timings include storage as well as the models. The note benchmark
// restores its canvas between calls, while the board benchmark only reads and can reuse what it
// seeded. The codec benchmark works on the same generated canvas without a database, so its time
// can be set against the note's.
constexpr int kBenchStrokes = 5000;
constexpr int kBenchStrokePoints = 24;
constexpr int kBenchBoards = 200;
constexpr int kBenchCardsPerBoard = 20;
constexpr int kBenchConnectionsPerBoard = 50;

// Returns the handler of the first tool with this exact name, or an empty handler if there is
// none, so the names passed in below must follow those the tools are registered under.
McpToolHandler toolNamed(const std::vector<McpTool>& tools, const char* name) {
  for (const McpTool& tool : tools) {
    if (tool.name == QLatin1String(name)) return tool.handler;
  }
  return {};
}

std::optional<QString> bigCanvas() {
  CanvasContent canvas;
  for (int s = 0; s < kBenchStrokes; ++s) {
    CanvasStroke stroke;
    // Slanted lines, 120,000 points in total: point 4 of stroke 10 lies at (12, 5), and a stroke
    // spans 11.5 across and 28.75 down.
    for (int p = 0; p < kBenchStrokePoints; ++p) stroke.points << QPointF(s + p * 0.5, p * 1.25);
    canvas.strokes << stroke;
  }
  return canvas.encode();
}

void BM_AddCanvasNoteOnBigCanvas(benchmark::State& state) {
  bench::BenchPlanner planner;
  auto repository = planner.container().read(taskRepositoryProvider);
  const auto tools = buildTarpinTools(repository, planner.container().read(appFoldersProvider));
  const McpToolHandler addNote = toolNamed(tools, "add_canvas_note");
  const TaskBlock task = repository->tasks().createUnscheduled(QStringLiteral("Sketch")).value();
  // Encoded once up front; the loop stores this same text again before each call.
  const std::optional<QString> strokes = bigCanvas();
  const Json args = {{"id", toUtf8(task.id)}, {"text", "Idea"}};
  for (auto _ : state) {
    // Puts the canvas back to its bare strokes outside the measured time. Without this the notes
    // would pile up, and later iterations would decode and write a larger canvas than the first.
    state.PauseTiming();
    (void)repository->pages().setPageCanvasStrokes(task.id, 1, strokes);
    state.ResumeTiming();
    benchmark::DoNotOptimize(addNote(args));
  }
}
BENCHMARK(BM_AddCanvasNoteOnBigCanvas)->Unit(benchmark::kMillisecond);

// For comparison: the codec's share of a note, one decode and one encode of the same canvas.
void BM_CanvasCodecRoundTrip(benchmark::State& state) {
  const std::optional<QString> strokes = bigCanvas();
  for (auto _ : state) benchmark::DoNotOptimize(CanvasContent::decode(strokes).value().encode());
}
BENCHMARK(BM_CanvasCodecRoundTrip)->Unit(benchmark::kMillisecond);

void BM_GetBoardAmongManyBoards(benchmark::State& state) {
  bench::BenchPlanner planner;
  auto repository = planner.container().read(taskRepositoryProvider);
  AppDatabase& db = *planner.container().read(databaseProvider);
  const auto tools = buildTarpinTools(repository, planner.container().read(appFoldersProvider));
  const McpToolHandler getBoard = toolNamed(tools, "get_board");
  const QDateTime at(QDate(2025, 6, 10), QTime(10, 0));
  // Filled in by the transaction and left on the board written last, the one the loop asks for.
  QString lastTask;
  (void)db.transaction([&]() -> Status {
    for (int b = 0; b < kBenchBoards; ++b) {
      TaskBlock task = bench::scheduledTask(at.addSecs(b * 3600LL), 1800);
      // The task goes in before its cards, and the cards before the connections, so a row refers
      // to ids that are already stored.
      if (Status saved = db.upsertBlock(task.toCompanion()); !saved) return saved;
      lastTask = task.id;
      // Starts empty for each board, which keeps the connections among that board's own cards.
      QStringList cards;
      for (int c = 0; c < kBenchCardsPerBoard; ++c) {
        BoardItem card;
        card.id = newId();
        card.blockId = task.id;
        card.kind = QStringLiteral("note");
        card.content = QStringLiteral("Card %1").arg(c);
        card.x = c * 200.0;
        card.y = 40;
        card.width = 180;
        card.height = 120;
        card.z = c;
        card.createdAt = card.updatedAt = at;
        if (Status saved = db.upsertBoardItem(card.toCompanion()); !saved) return saved;
        cards << card.id;
      }
      for (int l = 0; l < kBenchConnectionsPerBoard; ++l) {
        BoardConnection link;
        link.id = newId();
        link.fromItemId = cards.at(l % kBenchCardsPerBoard);
        // The ends differ by 6l + 1, an odd number and so no multiple of 20, hence no card links
        // to itself. Pairs repeat after 20 links: links 0, 20 and 40 join card 0 to card 1 under
        // different ids.
        link.toItemId = cards.at((l * 7 + 1) % kBenchCardsPerBoard);
        link.label = l % 2 ? QStringLiteral("leads to") : QString();
        link.createdAt = at;
        if (Status saved = db.upsertBoardConnection(link.toCompanion()); !saved) return saved;
      }
    }
    return Status::success();
  });
  // Built before the loop, so the timing covers the tool's call and not the making of its
  // arguments.
  const Json args = {{"id", toUtf8(lastTask)}};
  for (auto _ : state) benchmark::DoNotOptimize(getBoard(args));
}
BENCHMARK(BM_GetBoardAmongManyBoards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
