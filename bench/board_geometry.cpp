// Speed of the board's hit testing and ordering: connectionAt over 1,000 connections (one tap),
// and itemAt, stackedForDrawing and freeSpotNear over 100, 1,000 and 5,000 cards.
//
// Times are printed in microseconds per call.
#include <benchmark/benchmark.h>

#include <QHash>
#include <vector>

#include "models/board/BoardPlacement.h"
#include "models/board/ConnectionGeometry.h"
#include "support/BenchSupport.h"

namespace {

using nolvex::BoardConnection;
using nolvex::BoardItem;

// Cards of 200 × 140 on a grid 240 apart, forty to a row, every seventh a section, depths mixed.
std::vector<BoardItem> boardOfCards(int count) {
  std::vector<BoardItem> items;
  items.reserve(count);
  for (int i = 0; i < count; ++i) {
    BoardItem item;
    item.id = QStringLiteral("card-%1").arg(i);
    item.kind = i % 7 == 0 ? QStringLiteral("section") : QStringLiteral("note");
    item.x = (i % 40) * 240.0;
    item.y = (i / 40) * 240.0;
    item.width = 200;
    item.height = 140;
    item.z = (i * 7919) % count;
    items.push_back(std::move(item));
  }
  return items;
}

void BM_ConnectionAtOneTap(benchmark::State& state) {
  const std::vector<BoardItem> cards = boardOfCards(1001);
  QHash<QString, BoardItem> byId;
  for (const BoardItem& card : cards) byId.insert(card.id, card);
  std::vector<BoardConnection> connections;
  const char* styles[] = {"bezier", "straight", "elbow"};
  for (int i = 0; i < 1000; ++i) {
    BoardConnection link;
    link.id = QStringLiteral("link-%1").arg(i);
    link.fromItemId = cards[i].id;
    link.toItemId = cards[(i * 37 + 1) % 1001].id;
    link.style = QString::fromLatin1(styles[i % 3]);
    connections.push_back(std::move(link));
  }
  // A point in open space, so every connection is measured.
  const QPointF tap(-500, -500);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nolvex::connectionAt(connections, byId, tap, 10));
  }
}
BENCHMARK(BM_ConnectionAtOneTap)->Unit(benchmark::kMicrosecond);

void BM_ItemAt(benchmark::State& state) {
  const std::vector<BoardItem> cards = boardOfCards(static_cast<int>(state.range(0)));
  const QPointF point(4850, 100);
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::itemAt(cards, point));
}
BENCHMARK(BM_ItemAt)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_StackedForDrawing(benchmark::State& state) {
  const std::vector<BoardItem> cards = boardOfCards(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::stackedForDrawing(cards));
}
BENCHMARK(BM_StackedForDrawing)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Every spot near the start is taken, so all forty are tried against every card.
void BM_FreeSpotNear(benchmark::State& state) {
  const std::vector<BoardItem> cards = boardOfCards(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(nolvex::freeSpotNear(cards, {0, 0}, {200, 140}));
  }
}
BENCHMARK(BM_FreeSpotNear)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
