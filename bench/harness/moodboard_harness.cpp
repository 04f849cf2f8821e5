// Shows the moodboard pane as a new user would meet it on a task's board: two A4 pages, five
// cards of different kinds (one turned), a labelled curved string and an elbow string, one card
// selected and the view at 80 %.
//
//   moodboard_harness [--out OUT.png] [--edit | --inspector | --tools [--layers | --select WHAT]]
//   Without --out the pane opens in a window; --edit opens the turned note for typing;
//   --inspector shows the task's inspector with its board row instead of the pane; --tools shows
//   the toolbar's board tools under the pane with nothing selected, --layers with their layers
//   popover open, --select note with the note selected and --select three with the picture, the
//   link and the task card selected.

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cmath>

#include "core/cells/Container.h"
#include "models/board/BoardLayout.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/board/MoodboardCanvas.h"
#include "widgets/board/MoodboardPane.h"
#include "widgets/board/MoodboardTools.h"
#include "widgets/common/toolbar/ToolbarBuilders.h"
#include "widgets/inspector/InspectorPanel.h"

namespace {

using namespace nolvex;

// Stores a sample board for one task in a temporary folder and shows it in one of three ways:
// through the task's inspector, as a pane with the toolbar's tools below it, or as the pane alone.
// The board is written through BoardStore first, and each way then builds its widgets from the
// same Container. For the two pane views the board is opened before the pane is made, and the
// container's MoodboardController then sets the view and the selection. Events are run between
// these steps and before a grab. The picture card needs a real file, so a gradient is painted and
// saved first.
QString gradientPicture(const QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("dunes.png"));
  QImage image(560, 400, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // No channel leaves 0 to 255 at this size: red falls from 200 to 101, green rises from 140
      // to 209 and blue from 90 to 169. A much larger image would need other divisors.
      image.setPixel(x, y, qRgb(200 - y / 4, 140 + x / 8, 90 + y / 5));
    }
  }
  image.save(path);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the pane to this PNG instead of keeping it open.", "png"},
                   {"edit", "Open the turned note for typing."},
                   {"inspector", "Show the task's inspector with its board row."},
                   {"tools", "Show the board's tools under the pane, nothing selected."},
                   {"layers", "With --tools, open the layers popover."},
                   {"select", "With --tools, select the note or three cards.", "note|three"}});
  args.process(app);

  // Outlives the container, being declared first; the picture file the board refers to lies in
  // this folder too.
  QTemporaryDir support;
  Container container;
  container.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                 std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  BoardStore& boards = repo.boards();
  const QString task = repo.tasks().createUnscheduled(QStringLiteral("Studio refit")).value().id;
  // A second task, there only for the task card to point to; the card's content is this id.
  const QString step = repo.tasks().createUnscheduled(QStringLiteral("Order the oak shelves")).value().id;

  BoardLayout layout;
  layout.artboards = {Artboard{.id = QStringLiteral("front"), .position = {-40, -80},
                               .name = QStringLiteral("Mood")},
                      Artboard{.id = QStringLiteral("back"), .position = {640, -80}}};
  (void)boards.setBoardLayout(task, layout);

  // Stores one card and returns it with the id the store gave it. The result is unwrapped without
  // a check, so a card must be storable for the run to go on. The returned values are copies:
  // turning the note later does not change the one held here, and only the ids are used from then
  // on.
  const auto add = [&](QPointF at, BoardItemKind kind, const QString& content,
                       const QString& label = {}) {
    return boards.addBoardItem(at, task, kind, content, label).value();
  };
  const BoardItem picture = add({0, 0}, BoardItemKind::image, gradientPicture(support));
  const BoardItem note =
      add({40, 320}, BoardItemKind::note, QStringLiteral("Warm light, linen,\na little brass."));
  // The cards at x 720 lie right of the second page's left edge at 640; the picture and the note,
  // at 0 and 40, belong to the first page.
  const BoardItem link = add({720, 0}, BoardItemKind::link, QStringLiteral("https://example.org/oak"));
  const BoardItem card = add({720, 200}, BoardItemKind::task, step);
  const BoardItem comment =
      add({720, 420}, BoardItemKind::comment, QStringLiteral("Too dark for the north wall?"));
  (void)boards.rotateBoardItem(note.id, -0.14);
  const auto curved = boards.connectBoardItems(picture.id, link.id, QStringLiteral("inspires"));
  const auto elbow = boards.connectBoardItems(note.id, card.id);
  // Two tests: the call must have succeeded, and it must have given a connection. Only then is
  // there an id to restyle.
  if (elbow && elbow.value()) {
    (void)boards.setConnectionStyle(elbow.value()->id, BoardConnectionStyle::elbow);
  }
  (void)curved;
  (void)comment;

  // Tested first, so --inspector wins over --tools. This way needs no opened board, and --edit is
  // read only by the plain pane at the end.
  if (args.isSet("inspector")) {
    InspectorPanel panel(container, task);
    panel.resize(420, 800);
    panel.show();
    // Each round handles waiting events for about 10 ms at most and returns sooner when there are
    // none, so this is no fixed delay of 400 ms.
    for (int i = 0; i < 40; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (args.isSet("out")) return panel.grab().save(args.value("out")) ? 0 : 1;
    return QApplication::exec();
  }

  // Must come before the panes and the controller calls below, which work on the open board.
  openBoard(container, task);
  if (args.isSet("tools")) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Moodboard tools"));
    // The tools sit on the theme's surface, as in the toolbar under the board.
    QPalette surface = window.palette();
    surface.setColor(QPalette::Window,
                     QColor::fromRgba(container.read(themeColorsProvider).state().surface));
    window.setPalette(surface);
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 8);
    // The stretch of 1 gives the pane all spare height, while the tools below keep their own.
    // Adding both to the layout makes the window their owner.
    column->addWidget(new MoodboardPane(container), 1);
    auto* tools = new MoodboardTools(container, toolbarBuildersFor(container));
    column->addWidget(tools, 0, Qt::AlignHCenter);
    window.resize(1200, 860);
    window.show();
    for (int i = 0; i < 30; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    MoodboardController& controller = container.read(moodboardControllerProvider);
    controller.fitTo(std::nullopt);
    controller.zoomAt({0, 0}, 0.8);
    // panBy takes a distance, not a place, so the current offset is subtracted: from (30, 50) it
    // moves by (120, 90) and ends at (150, 140). It comes last because fitting and zooming change
    // the offset.
    controller.panBy(QPointF(150, 140) - controller.state().viewport.offset);
    for (int i = 0; i < 30; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Without --select, or with another word, neither test matches and nothing is selected.
    if (args.value("select") == QLatin1String("note")) {
      controller.selectItem(note.id);
    } else if (args.value("select") == QLatin1String("three")) {
      controller.selectItems({picture.id, link.id, card.id});
    }
    // Read apart from --select, so both can be given together.
    if (args.isSet("layers")) {
      const QString layers = QStringLiteral("Layers — everything on this board, by name");
      // The tool is looked up by its full text, so this string must match the toolbar's wording
      // exactly. If what is found is not a button, the cast gives null and the popover stays
      // closed.
      if (auto* button = qobject_cast<QAbstractButton*>(tools->tool(layers))) button->click();
      for (int i = 0; i < 30; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
    return QApplication::exec();
  }
  MoodboardPane pane(container);
  pane.setWindowTitle(QStringLiteral("Moodboard"));
  pane.resize(1200, 800);
  pane.show();
  for (int i = 0; i < 30; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  MoodboardController& controller = container.read(moodboardControllerProvider);
  controller.fitTo(std::nullopt);
  controller.zoomAt({0, 0}, 0.8);
  controller.panBy(QPointF(150, 140) - controller.state().viewport.offset);
  controller.selectItem(picture.id);
  // Typing starts in the note after the picture was selected, so this call has the last word on
  // what the pane shows.
  if (args.isSet("edit")) controller.beginEditing(note.id);
  // Lets the pane take in the new view and selection before it is grabbed.
  for (int i = 0; i < 30; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  if (args.isSet("out")) return pane.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
