// Shows the inspector's checklist editor and its version sheet to look at them as a person would.
//
//   inspector_past_harness --view checklist|versions|history [--out OUT.png]
//     checklist: an editing page whose checklist has a sub-step, all three efforts, a checkpoint
//                and two of five steps done
//     versions:  the sheet of earlier versions of a description rewritten three times
//     history:   the page with its history pocket open
//   Without --out the window stays open.

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/task/ChecklistItem.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/HistoryPocket.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/VersionHistorySheet.h"

// Fills one task's page with sample data in a throwaway planner and shows it in the inspector,
// either in a window or as a PNG. One Container joins the parts: the overrides go in first, the
// repository read from it stores the title, four descriptions and the checklist, and the panel is
// then built from the same container and the task's id. The views differ only in window width and
// in what is opened over the finished page. Events are run before and after that step, so a
// grabbed picture shows the settled state.
int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"view", "checklist, versions or history.", "view", "checklist"},
                   {"out", "Render the window to this PNG instead of keeping it open.", "png"}});
  args.process(app);
  // Declared before the container, so it is destroyed after it and the folder outlasts everything
  // that stores files there.
  QTemporaryDir support;
  Container container;
  // Time stands still at 10:30 unless this clock is advanced. The concrete pointer is kept because
  // the container gets it as a const Clock, which the draft loop below could not move.
  auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2025, 6, 10), QTime(10, 30)));
  container.overrideWith(clockProvider, std::shared_ptr<const Clock>(clock));
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  // Answers the theme request at once with an empty result, so the run does not depend on a
  // network.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  // Other values are not rejected: they match neither comparison below and show the plain page, as
  // checklist does.
  const QString view = args.value("view");

  // Three hours after 10:30, so the block runs from 13:30 to 15:00.
  const QDateTime start = clock->now().addSecs(3 * 3600);
  const QString id =
      repo.tasks()
          .createBlock(start, start.addSecs(5400), {.title = QStringLiteral("Launch workshop")})
          .value()
          .id;
  // Without page-part blocks the checklist stands at its own row.
  (void)repo.pages().setPageBlocks(id, 1, {});
  (void)repo.fields().setTitle(id, QStringLiteral("Launch workshop, round two"));
  const QStringList drafts{
      QStringLiteral("Agenda: welcome, demo."),
      QStringLiteral("Agenda: welcome, the demo and questions from the floor."),
      QStringLiteral("Agenda: welcome and coffee, then the demo of the new planner, questions "
                     "from the floor and a short round of feedback on what to build next. Keep "
                     "it under ninety minutes."),
      QStringLiteral("Agenda: welcome, demo, feedback.")};
  for (const QString& draft : drafts) {
    (void)repo.pages().setPageDescription(id, 1, draft);
    // Moves on 15 minutes after each store, so the drafts are written at 10:30, 10:45, 11:00 and
    // 11:15. Without this step all four would share one clock time.
    clock->advanceSeconds(900);
  }
  (void)repo.pages().setPageChecklist(
      id, 1,
      {ChecklistItem{.id = "a",
                     .text = "Book the room",
                     .done = true,
                     .effort = TaskEffort::low,
                     .targetAt = start.addSecs(900)},
       ChecklistItem{.id = "b",
                     .text = "Ask for the projector",
                     .effort = TaskEffort::medium,
                     .parentId = QStringLiteral("a")},
       ChecklistItem{.id = "c", .text = "Print the handouts", .done = true},
       ChecklistItem{.id = "d", .text = "Rehearse the demo", .effort = TaskEffort::high},
       ChecklistItem{.id = "e", .text = "Send the invitation"}});

  (void)repo.fields().saveChecklistSnippet(
      QStringLiteral("Workshop prep"),
      {ChecklistItem{.id = "p", .text = "Room"}, ChecklistItem{.id = "q", .text = "Snacks"}});
  (void)repo.fields().saveChecklistSnippet(QStringLiteral("Weekly review"),
                                           {ChecklistItem{.id = "r", .text = "Inbox to zero"}});

  // Comes after the container, so the window and the panel it owns are destroyed while the
  // container they use still exists.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Inspector"));
  window.resize(view == QStringLiteral("versions") ? 720 : 460, 760);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new InspectorPanel(container, id, &window);
  layout->addWidget(panel);
  window.show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (view == QStringLiteral("versions")) showVersionHistory(container, &window, id, 1);
  if (view == QStringLiteral("history")) {
    // Without a pocket in the panel nothing is toggled and the page is shown as it stands.
    if (auto* pocket = panel->findChild<HistoryPocket*>()) pocket->toggle();
  }
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  // Leaves without entering the event loop; the exit code is 0 when the PNG was saved and 1 when
  // it was not.
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
