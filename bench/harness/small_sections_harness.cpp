// Shows the inspector's small sections to look at them as a person would.
//
//   small_sections_harness --face page|log-dialog|files|multi|live [--out OUT.png]
//     page:       page 1 of a task with fields, three sub-tasks (one done), two comments (one
//                 edited) and a time log of three spans
//     log-dialog: the log-time dialog with the end set to the start, warning shown
//     files:      an attachments list with one missing file beside a links box with both groups
//     multi:      the multi-select summary for three tasks
//     live:       page 1 of a task with the desktop's real file picker; prints the attachments
//                 folder, and where "Add file" and the first file's cross are whenever they move
//   Without --out the view opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "HarnessWindow.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/links/BlockLink.h"
#include "models/task/TaskBlockX.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "plugins/RegisterPlugins.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/AttachmentsSection.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/LinksSection.h"
#include "widgets/inspector/MultiSelectToolbar.h"
#include "widgets/inspector/OutlinedActionButton.h"
#include "widgets/inspector/TimeLogDialog.h"

namespace {

using namespace nolvex;

// Returns a window without a parent, still hidden, that the caller fills and shows. The background
// colour is read from the theme once, so a later theme change does not reach it.
QWidget* themedWindow(Container& container, const QString& title, QSize size) {
  auto* window = new QWidget;
  window->setWindowTitle(title);
  window->resize(size);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  return window;
}

// The end is derived from the length: 120 minutes from 11:30 gives 13:30. The title is passed on
// as it is, so blank and empty ones can be tried too. The id is returned because the stores are
// addressed by it.
QString smallSectionsTask(TaskRepository& repo, const QString& title, const QDateTime& start,
                          int minutes) {
  return repo.tasks().createBlock(start, start.addSecs(minutes * 60), {.title = title}).value().id;
}

// A task with everything page 1 of the small sections shows.
QString fullTask(TaskRepository& repo, FixedClock& clock, const QDateTime& now) {
  const QString id =
      smallSectionsTask(repo, QStringLiteral("Write the field guide"), now.addSecs(3600), 120);
  // The drawing and the board stay folded away so the small sections fit on one screen.
  (void)repo.pages().setHiddenSections(id, 1, {PageSection::canvas, PageSection::board});
  (void)repo.fields().setProperty(id, QStringLiteral("pages"), QStringLiteral("42"));
  (void)repo.fields().setProperty(id, QStringLiteral("price"), QStringLiteral("3.5"));
  (void)repo.fields().setProperty(id, QStringLiteral("Publisher"), QStringLiteral("North Press"));
  // This id is kept because the sub-task is completed below, which gives one done out of three.
  const QString outline = repo.pages().addSubtask(id, QStringLiteral("Outline")).value()->id;
  (void)repo.pages().addSubtask(id, QStringLiteral("Draft chapter one"));
  (void)repo.pages().addSubtask(id, QStringLiteral("Ask Ana for the photos"));
  (void)repo.completion().complete(outline);
  // The shared clock is moved to the past before each comment and then forward again. With now at
  // 10:30 the first comment falls at 07:30, the second at 08:30 and the edit at 10:00. The steps
  // must stay in this order for the history to make sense.
  clock.set(now.addSecs(-3 * 3600));
  (void)repo.fields().addComment(id, QStringLiteral("Ana can only send the photos next week."));
  clock.set(now.addSecs(-2 * 3600));
  // The returned block is kept because the new comment's id can be read from it.
  const auto commented = repo.fields().addComment(id, QStringLiteral("Print run: 300"));
  clock.set(now.addSecs(-1800));
  // Two layers are tested: whether the call succeeded, and whether it gave back a block.
  if (commented && *commented) {
    // Takes the last comment in the list, expected to be the one just added, so the first stays
    // unedited.
    const QString second = TaskBlockX::comments(**commented).back().id;
    (void)repo.fields().editComment(id, second,
                                    QStringLiteral("Print run: 500, the shop wants more."));
  }
  // Yesterday at 10:30. The spans are 09:30 to 10:30 and 11:00 to 11:20 on that day, then 10:10 to
  // 10:20 today: 60, 20 and 10 minutes, 90 in total over two dates.
  const QDateTime day = now.addDays(-1);
  (void)repo.completion().logTimeSegment(id, day.addSecs(-3600), day);
  (void)repo.completion().logTimeSegment(id, day.addSecs(1800), day.addSecs(3000));
  (void)repo.completion().logTimeSegment(id, now.addSecs(-1200), now.addSecs(-600));
  // Back to the present before any widget is built, or the page would be drawn as if it were
  // 10:00.
  clock.set(now);
  return id;
}

}  // namespace

// Each face first writes its tasks or files, then builds its widgets over them, so the views start
// with complete data. After that the paths join: the window is shown, events are pumped until it
// settles, and the result is either grabbed to a PNG or left to the event loop.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"face", "page, log-dialog, files, multi or live.", "face", "page"},
                   {"out", "Render to this PNG instead of opening a window.", "png"},
                   {"bottom", "Scroll the page to its end."}});
  args.process(app);
  // Declared before the container, so the folder is removed only after the container is gone.
  QTemporaryDir support;
  Container container;
  // A fixed moment keeps dates and times in the pictures the same from run to run.
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 30));
  useHarnessPlanner(container, support.path(), now);
  // The same clock object is held here and by the container, so fullTask can move the time the
  // planner sees.
  auto clock = std::make_shared<FixedClock>(now);
  container.overrideWith(clockProvider, std::shared_ptr<const Clock>(clock));
  const QString face = args.value("face");
  // The live face alone gets the real plugins, registered before the repository is read or a
  // widget is built.
  if (face == QStringLiteral("live")) {
    auto registry = std::make_shared<PlatformRegistry>();
    plugins::registerGeneratedPlugins(*registry);
    container.overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  }
  TaskRepository& repo = *container.read(taskRepositoryProvider);

  QWidget* window = nullptr;
  // Set when something other than the whole window is to be saved; otherwise it stays null and the
  // window is used.
  QWidget* grabbed = nullptr;
  if (face == QStringLiteral("page") || face == QStringLiteral("live")) {
    const QString id =
        face == QStringLiteral("page")
            ? fullTask(repo, *clock, now)
            : smallSectionsTask(repo, QStringLiteral("Tax return"), now.addSecs(3600), 60);
    (void)repo.pages().setHiddenSections(id, 1, {PageSection::canvas, PageSection::board});
    window = themedWindow(container, QStringLiteral("Small sections"), {520, 980});
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new InspectorPanel(container, id, window));
  } else if (face == QStringLiteral("log-dialog")) {
    window = themedWindow(container, QStringLiteral("Log time"), {460, 360});
    // Shown early so the dialog has a visible parent. The second show() further down changes
    // nothing.
    window->show();
    // Setting the end to the start gives a span of zero length, which is what brings up the
    // warning. The dialog is returned so that it can be grabbed.
    const auto openWarned = [&container, window] {
      TimeLogDialog* dialog = openTimeLogDialog(container, window, {});
      dialog->setEnd(dialog->start());
      return dialog;
    };
    // On screen the dialog opens once the window is up, as a click would open it.
    if (args.isSet("out")) {
      // Opened at once, because the picture is taken before the event loop runs and needs the
      // pointer.
      grabbed = openWarned();
    } else {
      QTimer::singleShot(500, window, openWarned);
    }
  } else if (face == QStringLiteral("files")) {
    window = themedWindow(container, QStringLiteral("Files and links"), {680, 360});
    auto* row = new QHBoxLayout(window);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(24);
    // Three cases for the list: a file inside the attachments folder whose name begins with the
    // task's id, one outside that folder, and a path in the folder that is never written and so
    // shows as missing.
    const QString folder = support.path() + QStringLiteral("/attachments");
    QDir().mkpath(folder);
    QFile kept(folder + QStringLiteral("/k7f2w9x3_budget-1749550000000.xlsx"));
    if (kept.open(QIODevice::WriteOnly)) kept.write("sheet");
    QFile mine(support.path() + QStringLiteral("/receipt.pdf"));
    if (mine.open(QIODevice::WriteOnly)) mine.write("pdf");
    auto* files =
        new AttachmentsSection(container,
                               {kept.fileName(), mine.fileName(),
                                folder + QStringLiteral("/k7f2w9x3_scan-1749550000001.png")},
                               {}, QStringLiteral("k7f2w9x3"), window);
    files->setFixedWidth(280);
    row->addWidget(files, 0, Qt::AlignTop);
    // This task's description points at two others, and the budget task's description points back
    // at it, so the links box has both outgoing and incoming entries.
    const QString self =
        smallSectionsTask(repo, QStringLiteral("Plan the garden"), now.addSecs(3600), 60);
    const QString seeds =
        smallSectionsTask(repo, QStringLiteral("Order seeds"), now.addDays(1), 30);
    // A title of spaces only, to see what the box shows for a task without a readable name.
    const QString beds = smallSectionsTask(repo, QStringLiteral("   "), now.addDays(2), 45);
    const QString budget =
        smallSectionsTask(repo, QStringLiteral("Monthly budget review"), now.addDays(-3), 60);
    (void)repo.fields().setDescription(
        self, BlockLink::token(QStringLiteral("Order seeds"), seeds) + QStringLiteral(" and ") +
                  BlockLink::token(QStringLiteral("beds"), beds));
    (void)repo.fields().setDescription(
        budget, QStringLiteral("see ") + BlockLink::token(QStringLiteral("garden"), self));
    // Built after the descriptions are written, so both groups exist from the start. The widths
    // add up to 16 + 280 + 24 + 340 + 16 = 676, just inside the window's 680.
    auto* links = new LinksSection(container, self, window);
    links->setFixedWidth(340);
    row->addWidget(links, 0, Qt::AlignTop);
  } else {
    // Reached for "multi" and also for a face name that matches none of the above.
    const QString a =
        smallSectionsTask(repo, QStringLiteral("Morning run"), now.addSecs(-3600), 45);
    // An empty title, and below it is grouped with the third task while the first stays alone. The
    // selection is passed as c, a, b, which is not the order of their start times.
    const QString b = smallSectionsTask(repo, QString(), now.addSecs(3600), 30);
    const QString c =
        smallSectionsTask(repo, QStringLiteral("Call the bank"), now.addSecs(7200), 20);
    (void)repo.splits().groupBlocks({b, c});
    window = themedWindow(container, QStringLiteral("Selection"), {460, 420});
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MultiSelectToolbar(container, {c, a, b}, window));
  }
  window->show();
  // Layout and posted events need several passes; a grab without them could catch an unfinished
  // view.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  if (args.isSet("bottom")) {
    // The scroll range is known only after layout, hence the passes before this, and the further
    // ones after it to settle the scrolled view.
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  if (face == QStringLiteral("live")) {
    // Where a person would click, printed again whenever it moves: "Add file" and the first
    // attached file's cross.
    auto* places = new QTimer(window);
    // The text built on each tick is compared with the previous one, so a line is printed only
    // when a button has appeared, gone or moved.
    QObject::connect(places, &QTimer::timeout, window, [window, last = QString()]() mutable {
      QString now;
      if (auto* add = window->findChild<QAbstractButton*>(QStringLiteral("attachmentsAddFile"))) {
        const QPoint at = add->mapToGlobal(add->rect().center());
        now += QStringLiteral("add-file %1 %2\n").arg(at.x()).arg(at.y());
      }
      for (auto* cross :
           window->findChildren<QAbstractButton*>(QStringLiteral("attachmentDetach"))) {
        // Hidden crosses are passed over, and the loop stops at the first visible one.
        if (!cross->isVisible()) continue;
        const QPoint at = cross->mapToGlobal(cross->rect().center());
        now += QStringLiteral("detach %1 %2\n").arg(at.x()).arg(at.y());
        break;
      }
      if (now == last) return;
      last = now;
      std::printf("%s", qPrintable(now));
      // Output to a pipe is buffered, so without the flush a reader would wait for the places.
      std::fflush(stdout);
    });
    places->start(300);
    // Falls back to the temporary folder when the platform gives no support folder.
    const auto folder = container.read(appFoldersProvider)->applicationSupport();
    std::printf("attachments %s\n",
                qPrintable((folder ? *folder : support.path()) + QStringLiteral("/attachments")));
    std::fflush(stdout);
  }
  // The exit status tells a script whether the PNG was written: 0 if saved, 1 if not.
  if (args.isSet("out")) {
    QWidget* target = grabbed ? grabbed : window;
    return target->grab().save(args.value("out")) ? 0 : 1;
  }
  return QApplication::exec();
}
