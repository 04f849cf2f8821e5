// Shows the home screen with a workspace view (month, table, board or gallery) as its bottom
// pane, over a planner seeded with a few weeks of tasks, to look at them as a person would.
//
//   workspace_harness --view month|table|board|gallery [--support DIR]
//       a real window on the system clock

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskEnums.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/TopPaneHeight.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"

namespace nolvex {
namespace {

// Filled by position in the seed list, so a field added or moved here means changing every entry
// there.
struct Seed {
  const char* title;
  int dayOffset;  // from today
  int hour;
  TaskPriority priority;
  // UTF-8 text, empty for no icon. It must not be null, because seed() reads its first character
  // to decide.
  const char* icon;
  QStringList tags;
  int dueOffset;  // days from today; 99: none
  bool complete;
  QList<std::pair<const char*, const char*>> fields;
};

// Creates the block first, since every later write needs the id it returns. If that fails, the
// error is printed and this task is skipped while the others still go in. The results of the later
// writes are dropped, so a field that fails to save leaves the task without it and prints nothing.
void seed(TaskRepository& repo, const Seed& s, const QDate& today) {
  NewBlockOptions options;
  options.title = QString::fromUtf8(s.title);
  // Each task lasts one hour: offset -9 with hour 13 runs from 13:00 to 14:00 nine days ago.
  const QDateTime start(today.addDays(s.dayOffset), QTime(s.hour, 0));
  auto made = repo.tasks().createBlock(start, start.addSecs(3600), options);
  if (!made) {
    printDiagnostic(QStringLiteral("could not seed a task"), made.error());
    return;
  }
  const QString id = made->id;
  if (s.priority != TaskPriority::none) (void)repo.fields().setPriority(id, s.priority);
  if (*s.icon) (void)repo.fields().setIcon(id, QString::fromUtf8(s.icon));
  if (!s.tags.isEmpty()) (void)repo.fields().setTags(id, s.tags);
  // The due day counts from today, not from the task's own day: a task at -9 with due offset -8 is
  // due at 17:00 on the day after it.
  if (s.dueOffset != 99) {
    (void)repo.fields().setDueDate(id, QDateTime(today.addDays(s.dueOffset), QTime(17, 0)));
  }
  for (const auto& [name, value] : s.fields) {
    (void)repo.fields().setProperty(id, QString::fromUtf8(name), QString::fromUtf8(value));
  }
  // Comes last, so the task already has its fields when it is completed.
  if (s.complete) (void)repo.completion().complete(id);
}

void seedPlanner(TaskRepository& repo, const QDate& today) {
  using P = TaskPriority;
  // The efforts mix whole numbers, "1.5" and the word "lots", and some tasks have none, so a view
  // meets values that don't parse as numbers as well as gaps.
  const std::vector<Seed> seeds{
      {"Standup", -9, 9, P::none, "", {"work"}, 99, true, {{"effort", "1"}, {"stage", "done"}}},
      {"Quarterly planning",
       -9,
       13,
       P::high,
       "📈",
       {"work"},
       -8,
       true,
       {{"effort", "5"}, {"stage", "done"}}},
      {"Dentist", -6, 8, P::medium, "🦷", {"health"}, 99, true, {}},
      {"Write the weekly report",
       -2,
       10,
       P::high,
       "📝",
       {"work", "writing"},
       -1,
       false,
       {{"effort", "3"}, {"stage", "draft"}, {"link", "https://example.org/report"}}},
      {"Lunch with Sam", -2, 12, P::none, "🥗", {"friends"}, 99, true, {}},
      {"Gym", -1, 7, P::low, "🏋️", {"habit", "health"}, 99, true, {{"effort", "2"}}},
      {"Review pull requests",
       0,
       9,
       P::medium,
       "",
       {"work"},
       1,
       true,
       {{"effort", "2"}, {"stage", "review"}}},
      {"Call the bank", 0, 11, P::anyhow, "📞", {}, 0, false, {{"stage", "todo"}}},
      {"Design sync", 0, 14, P::none, "🎨", {"work"}, 99, false, {{"effort", "1.5"}}},
      {"Pick up parcel", 0, 17, P::low, "📦", {"errand"}, 99, false, {}},
      {"Read chapter 4", 1, 20, P::none, "📚", {"reading"}, 99, false, {{"effort", "lots"}}},
      {"Team retro", 2, 15, P::medium, "", {"work"}, 2, false, {{"stage", "todo"}}},
      {"Piano lesson", 3, 18, P::none, "🎹", {"music"}, 99, false, {}},
      {"Flight to Lisbon",
       8,
       6,
       P::high,
       "✈️",
       {"travel"},
       7,
       false,
       {{"link", "https://example.org/booking"}}},
  };
  for (const Seed& s : seeds) seed(repo, s, today);
  // A few more on some days, to show fuller days in the grid.
  for (int i = 0; i < 5; ++i) {
    // Five back-to-back hours from 8:00 to 13:00 on one day; only the first, at i = 0, is
    // complete.
    seed(repo, Seed{"Focus block", 5, 8 + i, P::none, "", {}, 99, i < 1, {}}, today);
  }
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  using namespace nolvex;
  // Must exist before the fonts are registered, as Qt's font database needs a running application
  // object.
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions(
      {{"view", "Workspace view: month, table, board or gallery.", "name", "month"},
       {"support", "Application-support folder (a fresh temporary one if absent).", "dir"}});
  // Prints an error and exits on an unknown option.
  args.process(app);
  // Declared before the container and the screen, so it is destroyed after them and the folder is
  // removed only once they are gone.
  QTemporaryDir temporary;
  const QString support = args.isSet("support") ? args.value("support") : temporary.path();
  Container container;
  // Both overrides come before the first read, so whatever the container builds starts from them.
  container.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                 std::make_shared<RootedAppFolders>(support)));
  // Answers at once with an empty result instead of fetching anything.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  // Runs on every start, without checking for tasks already there.
  seedPlanner(*container.read(taskRepositoryProvider), QDate::currentDate());
  const WorkspaceView view = kWorkspaceViewNames.fromName(args.value("view"));
  // The timeline is not one of the views offered here, so a name that resolves to it shows the
  // month instead.
  container.set(workspaceViewProvider,
                view == WorkspaceView::Timeline ? WorkspaceView::Month : view);
  // A short top pane leaves the bottom pane room to show its view.
  container.read(topPaneHeightProvider).setCompact();
  // Built after the view and pane height are set, so it starts with both.
  HomeScreen screen(container);
  screen.setWindowTitle(QStringLiteral("Nolvex workspace views"));
  screen.resize(1440, 980);
  screen.show();
  return app.exec();
}
