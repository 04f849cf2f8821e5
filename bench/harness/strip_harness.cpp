// Shows the home screen with the toolbar strip in one of its contexts, over a planner with a few
// tasks, to look at it as a person would.
//
//   strip_harness [--context timeline|typing|ping|menu|full|locked|tray|closed|priority] [--width PX]
//     timeline: nothing claims the strip, so it shows the timeline tools and the trailing cluster
//     typing:   a task is selected and a stand-in description field over the top pane has the
//               focus and publishes its format handle, as a task's description editor does
//     ping:     a ping is selected, so the strip shows its actions
//     full:     an upcoming task is selected, so the strip shows the task's full action row
//     locked:   a running task is selected: the locked row with its countdown and "Edit"
//     tray:     a task in the tray is selected: the unscheduled row
//     closed:   a task that ended days ago, never completed, is selected: the hard-locked row
//     priority: the full row's priority menu is open; with --out it is also saved as a PNG
//     menu:     the view switcher's menu is open with the board view current; with --out the
//               menu as it paints itself is also saved as a PNG (a screen grab of a bare X
//               display may show pop-up windows unpainted)

#include <QApplication>
#include <QCommandLineParser>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include "core/cells/Container.h"
#include "models/task/TaskEnums.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/toolbar/PriorityMenu.h"
#include "widgets/toolbar/WorkspaceViewSwitcher.h"

namespace nolvex {
namespace {

// A plain text field that publishes a format handle while it has the focus: markers wrap the
// selection, line kinds and sizes prefix the current line.
class StandInDescription final : public QPlainTextEdit {
 public:
  StandInDescription(Container& container, QWidget* parent)
      : QPlainTextEdit(parent), container_(container), owner_(OwnerToken::make()) {
    setPlainText(QStringLiteral("Draft the outline, then send it to Mira before lunch."));
    const TarpinColors& colors = container.read(themeColorsProvider).state();
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor::fromRgba(colors.raised));
    p.setColor(QPalette::Text, QColor::fromRgba(colors.text));
    setPalette(p);
    setFrameShape(QFrame::NoFrame);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusInEvent(event);
    DescriptionFormatController handle;
    handle.owner = owner_;
    handle.wrapSelection = [this](const QString& marker) {
      QTextCursor cursor = textCursor();
      cursor.insertText(marker + cursor.selectedText() + marker);
    };
    handle.toggleLinePrefix = [this](const QString& kind) { prefixLine(kind + QLatin1Char(' ')); };
    handle.setLineSize = [this](int size) { prefixLine(QString(size, QLatin1Char('#')) + ' '); };
    publishHandle(container_, descriptionFormatControllerProvider, this, handle);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusOutEvent(event);
    releaseAfterFrame(container_, descriptionFormatControllerProvider, owner_);
  }

 private:
  void prefixLine(const QString& prefix) {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertText(prefix);
  }

  Container& container_;
  OwnerToken owner_;
};

void seedStripPlanner(TaskRepository& repo) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime hour(now.date(), QTime(now.time().hour(), 0));
  int offset = -3;
  for (const char* title : {"Standup", "Write the weekly report", "Lunch with Mira", "Gym"}) {
    NewBlockOptions options;
    options.title = QString::fromUtf8(title);
    (void)repo.tasks().createBlock(hour.addSecs(offset * 3600), hour.addSecs(offset * 3600 + 2700),
                                   options);
    offset += 2;
  }
}

// The task whose row the context shows, made for it; none for the other contexts.
std::optional<QString> taskForStripContext(TaskRepository& repo, const QString& context) {
  const QDateTime now = QDateTime::currentDateTime();
  NewBlockOptions options;
  Result<TaskBlock> made = Result<TaskBlock>::failure(QString());
  if (context == QLatin1String("full") || context == QLatin1String("priority")) {
    options.title = QStringLiteral("Plan the garden");
    made = repo.tasks().createBlock(now.addSecs(2 * 3600), now.addSecs(3 * 3600), options);
  } else if (context == QLatin1String("locked")) {
    options.title = QStringLiteral("Deep work");
    made = repo.tasks().createBlock(now.addSecs(-40 * 60), now.addSecs(45 * 60), options);
  } else if (context == QLatin1String("tray")) {
    made = repo.tasks().createUnscheduled(QStringLiteral("Call the landlord"));
  } else if (context == QLatin1String("closed")) {
    options.title = QStringLiteral("File the receipts");
    made = repo.tasks().createBlock(now.addDays(-3), now.addDays(-3).addSecs(3600), options);
  }
  if (!made) return std::nullopt;
  return made->id;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"context", "timeline, typing, ping or menu.", "name", "timeline"},
                   {"width", "Window width in logical pixels.", "px", "1360"},
                   {"out", "Where to save the open menu as it paints itself.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  const QString context = args.value("context");
  // Made before the others, so that it keeps its time when they are placed around it.
  const std::optional<QString> task = taskForStripContext(repo, context);
  seedStripPlanner(repo);

  HomeScreen screen(container);
  screen.setWindowTitle(QStringLiteral("Nolvex toolbar strip"));
  screen.resize(args.value("width").toInt(), 860);
  new TooltipFilter(container, &screen);
  screen.move(0, 0);
  screen.show();

  if (context == QLatin1String("typing")) {
    auto all = repo.tasks().getAllBlocks();
    if (all && all->size() > 1) container.read(selectionProvider).selectOnly((*all)[1].id);
    auto* field = new StandInDescription(container, &screen);
    field->setGeometry(160, 160, 560, 120);
    field->show();
    QTimer::singleShot(300, field, [&screen, field] {
      screen.activateWindow();
      field->setFocus();
      field->moveCursor(QTextCursor::End);
    });
  } else if (context == QLatin1String("ping")) {
    if (auto ping = repo.markers().addMarker(QDateTime::currentDateTime().addSecs(5400),
                                             QStringLiteral("Call the bakery"), true)) {
      container.set(timelineToolProvider, TimelineTool::ping);
      container.set(selectedPingIdProvider, std::optional<QString>(ping->id));
    }
  } else if (task) {
    container.read(selectionProvider).selectOnly(*task);
    if (context == QLatin1String("priority")) {
      (void)repo.fields().setPriority(*task, TaskPriority::high);
      QTimer::singleShot(600, &screen, [&screen, out = args.value("out")] {
        if (auto* button = screen.findChild<PriorityButton*>()) button->click();
        QTimer::singleShot(400, &screen, [out] {
          QWidget* menu = QApplication::activePopupWidget();
          if (menu && !out.isEmpty()) menu->grab().save(out);
        });
      });
    }
  } else if (context == QLatin1String("menu")) {
    container.set(workspaceViewProvider, WorkspaceView::Board);
    QTimer::singleShot(600, &screen, [&screen, out = args.value("out")] {
      if (auto* switcher = screen.findChild<WorkspaceViewSwitcher*>()) switcher->click();
      QTimer::singleShot(400, &screen, [out] {
        QWidget* menu = QApplication::activePopupWidget();
        if (menu && !out.isEmpty()) menu->grab().save(out);
      });
    });
  }
  return app.exec();
}
