// Speed of the agent's link tools among 10,000 tasks that each hold page blocks: get_backlinks
// reads every task's notes and block texts, get_outbound_links reads one task and its targets.
// Times are milliseconds per call, through the tool's handler.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpTool.h"
#include "mcp/TarpinTools.h"
#include "models/page/PageLayout.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

constexpr int kLinkBenchTasks = 10000;
// Every this many tasks one links to the first task from a block.
constexpr int kLinkBenchEvery = 50;
// The links the outbound task's notes hold, each to another task.
constexpr int kLinkBenchOutbound = 40;

McpToolHandler linkToolNamed(const std::vector<McpTool>& tools, const char* name) {
  for (const McpTool& tool : tools) {
    if (tool.name == QLatin1String(name)) return tool.handler;
  }
  return {};
}

PageBlock linkBenchBlock(const QString& id, PageBlockKind kind, const QString& title,
                         const QString& body) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  block.title = title;
  block.body = body;
  return block;
}

QString linkTo(const TaskBlock& task) {
  return QStringLiteral("@[%1](%2)").arg(task.title, task.id);
}

// The tasks, each with a heading, a paragraph and a list on its main page; the first is the one
// linked to, the last the one whose notes link out.
std::vector<TaskBlock> linkBenchTasks() {
  const QDateTime at(QDate(2025, 6, 10), QTime(8, 0));
  std::vector<TaskBlock> tasks;
  tasks.reserve(kLinkBenchTasks);
  for (int i = 0; i < kLinkBenchTasks; ++i) {
    TaskBlock task = bench::scheduledTask(at.addSecs(i * 900LL), 900);
    task.title = QStringLiteral("Task %1").arg(i);
    tasks.push_back(std::move(task));
  }
  for (int i = 0; i < kLinkBenchTasks; ++i) {
    TaskBlock& task = tasks[static_cast<size_t>(i)];
    const QString mention = i > 0 && i % kLinkBenchEvery == 0
                                ? QStringLiteral(" see ") + linkTo(tasks.front())
                                : QString();
    PageLayout layout;
    layout.blocks = {
        linkBenchBlock(QStringLiteral("h%1").arg(i), PageBlockKind::heading, QStringLiteral("Plan"),
                       QStringLiteral("What to do first")),
        linkBenchBlock(QStringLiteral("t%1").arg(i), PageBlockKind::text, QString(),
                       QStringLiteral("A paragraph of ordinary notes about the day.") + mention),
        linkBenchBlock(QStringLiteral("b%1").arg(i), PageBlockKind::bullets, QString(), QString())};
    layout.blocks[2].links = {QStringLiteral("Milk"), QStringLiteral("Bread"),
                              QStringLiteral("Call back")};
    task.pageBlocksJson = layout.encode();
    task.description = QStringLiteral("Notes for the day.");
  }
  QStringList outbound;
  for (int l = 1; l <= kLinkBenchOutbound; ++l)
    outbound << linkTo(tasks[static_cast<size_t>(l * 97)]);
  tasks.back().description = outbound.join(QLatin1Char(' '));
  return tasks;
}

struct LinkBenchPlanner {
  bench::BenchPlanner planner;
  std::shared_ptr<TaskRepository> repository;
  std::vector<McpTool> tools;
  QString first;
  QString last;

  LinkBenchPlanner() {
    repository = planner.container().read(taskRepositoryProvider);
    tools = buildTarpinTools(repository, planner.container().read(appFoldersProvider));
    const std::vector<TaskBlock> tasks = linkBenchTasks();
    first = tasks.front().id;
    last = tasks.back().id;
    (void)bench::insertTasks(*planner.container().read(databaseProvider), kLinkBenchTasks,
                             [&tasks](int i) { return tasks[static_cast<size_t>(i)]; });
  }
};

void BM_GetBacklinksAmongTenThousandTasks(benchmark::State& state) {
  LinkBenchPlanner bench;
  const McpToolHandler backlinks = linkToolNamed(bench.tools, "get_backlinks");
  const Json args = {{"id", toUtf8(bench.first)}};
  for (auto _ : state) benchmark::DoNotOptimize(backlinks(args));
}
BENCHMARK(BM_GetBacklinksAmongTenThousandTasks)->Unit(benchmark::kMillisecond);

void BM_GetOutboundLinksAmongTenThousandTasks(benchmark::State& state) {
  LinkBenchPlanner bench;
  const McpToolHandler outbound = linkToolNamed(bench.tools, "get_outbound_links");
  const Json args = {{"id", toUtf8(bench.last)}};
  for (auto _ : state) benchmark::DoNotOptimize(outbound(args));
}
BENCHMARK(BM_GetOutboundLinksAmongTenThousandTasks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
