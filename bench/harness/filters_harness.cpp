// Shows one of the filter dialogs (smart view, saved selections, trash, the empty-trash question)
// over a timeline window with a few seeded tasks, to look at it as a person would.
//
//   filters_harness --dialog smart|saved|trash|confirm|none [--empty] [--out dialog.png]
//     with --out: renders offscreen at a fixed "now" and exits; without: a real window.

#include "HarnessWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "data/DatabaseProvider.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskEnums.h"
#include "platform/PlatformCells.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/filters/FilterDialogs.h"
#include "widgets/filters/TrashDialog.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {
namespace {

// Says so when a seeding step (a Status or a Result) failed.
template <class Outcome>
void check(const Outcome& outcome) {
  // Only prints: seeding goes on after a failure, so one failed step can leave a partly filled
  // planner.
  if (!outcome) printDiagnostic(QStringLiteral("could not seed the harness"), outcome.error());
}

// Makes a one-hour task. If that fails it prints the error and returns a default TaskBlock, so
// callers can read its id without testing the result.
TaskBlock seedTask(TaskRepository& repo, const QDateTime& start, const QString& title,
                   const QString& trackId = QStringLiteral("default")) {
  NewBlockOptions options;
  options.title = title;
  options.trackId = trackId;
  auto made = repo.tasks().createBlock(start, start.addSecs(3600), options);
  if (!made) printDiagnostic(QStringLiteral("could not seed a task"), made.error());
  return made.valueOr(TaskBlock{});
}

void seed(Container& container, const QDateTime& now) {
  auto repo = container.read(taskRepositoryProvider);
  AppDatabase& db = *container.read(databaseProvider);
  Track side;
  side.id = QStringLiteral("side");
  side.name = QStringLiteral("Errands");
  side.position = 1;
  side.createdAt = now;
  // The track is stored before the tasks, since the trashed ones below are created on "side".
  check(db.upsertTrack(side.toCompanion()));

  const QStringList titles{"Standup", "Write the weekly report", "Lunch with Sam", "Gym",
                           "Review pull requests"};
  QStringList kept;
  for (int i = 0; i < titles.size(); ++i) {
    // Starts are two hours apart, beginning three hours before now. At 10:15 that gives 07:15,
    // 09:15, 11:15, 13:15 and 15:15, so the second task ends exactly at now and the last three lie
    // ahead.
    const TaskBlock made = seedTask(*repo, now.addSecs(3600 * (i * 2 - 3)), titles[i]);
    // Odd positions get "work", here the report and the gym, which gives the "work" filter below
    // something to match. The others get two tags each.
    check(repo->fields().setTags(made.id,
                                 i % 2 ? QStringList{"work"} : QStringList{"home", "health"}));
    kept << made.id;
  }
  // Saves the first three ids: Standup, the weekly report and the lunch.
  check(repo->markers().saveSelection(QStringLiteral("Monday prep"), kept.mid(0, 3)));
  FilterRule rule;
  rule.states = {BlockState::active, BlockState::upcoming};
  rule.within = 7;
  rule.tags = {QStringLiteral("work")};
  check(repo->markers().saveFilter(
      QStringLiteral("This week at work"), rule,
      ViewLens{QStringLiteral("timeline"), QStringLiteral("day"), QStringLiteral("start"), false}));
  // Sets nothing but the state, leaving the rest of the rule at its defaults.
  FilterRule late;
  late.states = {BlockState::missed};
  check(repo->markers().saveFilter(QStringLiteral("Slipped"), late));

  // These are created as normal tasks and then deleted through the trash store. The second title
  // is blanks only, to show how the trash lists a task without a readable name.
  for (const QString& title : {QStringLiteral("Old dentist slot"), QStringLiteral("  "),
                               QStringLiteral("Draft for the newsletter")}) {
    check(repo->trash().deleteBlock(
        seedTask(*repo, now.addDays(-2), title, QStringLiteral("side")).id));
  }
  // Created through the repository first to get a complete block with an id. The changed copy is
  // then written over the same id straight to the database, so its state, history and deleted flag
  // arrive in one write, without the trash store.
  const TaskBlock letter = seedTask(*repo, now.addDays(-1), QStringLiteral("Letter to myself"));
  TaskBlock sealed = letter;
  sealed.state = QStringLiteral("completed");
  sealed.sealCodeHash = QStringLiteral("seal");
  sealed.historyJson =
      encodeHistory({HistoryEvent{now.addSecs(-7200), HistoryEventType::completed, QString()}});
  sealed.deleted = true;
  check(db.upsertBlock(sealed.toCompanion()));
}

// A name that matches none of these, such as "none", opens nothing and leaves the bare timeline.
void openDialog(Container& container, QWidget* window, const QString& dialog) {
  if (dialog == QLatin1String("smart")) showSmartViewDialog(container, window);
  if (dialog == QLatin1String("saved")) showSavedSelectionsDialog(container, window);
  if (dialog == QLatin1String("trash")) showTrashDialog(container, window);
  if (dialog == QLatin1String("confirm")) {
    showTrashDialog(container, window);
    // The question belongs to the trash dialog, so that is opened first and then looked up among
    // the window's children. This relies on showTrashDialog returning while the dialog is still
    // open.
    if (auto* trash = window->findChild<TrashDialog*>()) trash->confirmEmpty();
  }
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"dialog", "Dialog to open.", "name", "trash"},
                   {"empty", "Seed nothing."},
                   {"out", "PNG to write (offscreen).", "file"}});
  args.process(app);

  // Outlives the container declared after it, so the planner's folder is removed last.
  QTemporaryDir root;
  Container container;
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 15));
  useHarnessPlanner(container, root.path(), now);
  if (!args.isSet("empty")) seed(container, now);
  QWidget* window = timelineWindow(container, QStringLiteral("Nolvex filters harness"));
  const bool offscreen = args.isSet("out");
  // Has to be set before show(). The window is then laid out and counts as visible without
  // appearing on the screen.
  if (offscreen) window->setAttribute(Qt::WA_DontShowOnScreen);
  window->show();
  // Lets the window settle before a dialog opens over it. The second round below does the same for
  // the dialog before the grab.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  openDialog(container, window, args.value("dialog"));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  if (!offscreen) {
    const int code = app.exec();
    // The window is a plain pointer, so both ways out delete it by hand, before the container it
    // was built with goes out of scope.
    delete window;
    return code;
  }
  // The whole timeline window is drawn, with the dialog as a child inside it. The result is kept
  // so that the window can be deleted before the outcome is reported.
  const bool saved = window->grab().save(args.value("out"));
  delete window;
  if (!saved) printDiagnostic(QStringLiteral("could not write the picture"), args.value("out"));
  return saved ? 0 : 1;
}
