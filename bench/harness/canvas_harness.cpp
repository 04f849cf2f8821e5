// Shows the drawing canvas over a planner holding one sketched task: the full-screen pane, a row
// of collapsed cards, or the whole home screen with the canvas open, to look at them as a person
// would.
//
//   canvas_harness --pane OUT.png    the pane at 1200 × 700, rendered offscreen
//   canvas_harness --cards OUT.png   cards: empty, with a drawing, hidden from the PDF
//   canvas_harness                   a real home screen with page 2 of the task's canvas open

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <cmath>

#include "core/cells/Container.h"
#include "models/canvas/CanvasContent.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/HomeSurfaceCells.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/canvas/CanvasPane.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"
#include "widgets/inspector/canvas/InspectorCanvasSection.h"

namespace nolvex {
namespace {

CanvasStroke harnessStroke(CanvasTool tool, QList<QPointF> points, quint32 color, double width,
                           bool filled = false) {
  CanvasStroke stroke;
  stroke.tool = tool;
  stroke.points = std::move(points);
  stroke.color = color;
  stroke.width = width;
  stroke.filled = filled;
  return stroke;
}

// Ruled paper, a pen scribble, an arrow, a filled box, a note and a named artboard.
CanvasContent sketch() {
  CanvasContent content;
  content.paper = CanvasPaper::ruled;
  QList<QPointF> scribble;
  for (int i = 0; i <= 120; ++i) {
    const double t = i / 120.0;
    scribble.append(QPointF(90 + 360 * t, 260 + 40 * std::sin(t * 14) + 30 * std::sin(t * 5)));
  }
  content.strokes = {
      harnessStroke(CanvasTool::pen, scribble, 0xFF8B5CF6, 3.2),
      harnessStroke(CanvasTool::arrow, {{120, 420}, {360, 360}}, 0xFFEF4A6E, 2.4),
      harnessStroke(CanvasTool::rect, {{420, 400}, {560, 480}}, 0x802DD4C7, 2.4, true),
      harnessStroke(CanvasTool::ellipse, {{180, 120}, {300, 200}}, 0xFFF5A623, 2.4),
  };
  content.texts.append(CanvasTextItem{.id = "note",
                                      .position = {100, 520},
                                      .text = "Ideas for the launch",
                                      .color = 0xFFEDEAF6,
                                      .fontSize = 18});
  Artboard artboard;
  artboard.id = QStringLiteral("sheet");
  artboard.position = QPointF(640, 80);
  artboard.landscape = true;
  artboard.name = QStringLiteral("Poster draft");
  content.artboards.append(artboard);
  return content;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"pane", "Render the full-screen pane to this PNG.", "png"},
                   {"cards", "Render a row of collapsed cards to this PNG.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  const QString id = repo.createUnscheduled(QStringLiteral("Launch poster")).value().id;
  (void)repo.addPage(id);
  (void)repo.setPageCanvasStrokes(id, 1, sketch().encode());
  (void)repo.setPageCanvasStrokes(id, 2, sketch().encode());
  const auto settle = [] {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  };

  if (args.isSet("pane")) {
    CanvasPane pane(container, OpenCanvas{id, 2});
    pane.resize(1200, 700);
    pane.show();
    settle();
    return pane.grab().save(args.value("pane")) ? 0 : 1;
  }
  if (args.isSet("cards")) {
    QWidget row;
    row.setAutoFillBackground(true);
    QPalette palette = row.palette();
    palette.setColor(QPalette::Window,
                     QColor::fromRgba(container.read(themeColorsProvider).state().surface));
    row.setPalette(palette);
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    const QString empty = repo.createUnscheduled(QStringLiteral("Empty")).value().id;
    const QString hidden = repo.createUnscheduled(QStringLiteral("Hidden")).value().id;
    CanvasContent hiddenSketch = sketch();
    hiddenSketch.frame.hidden = true;
    (void)repo.setPageCanvasStrokes(hidden, 1, hiddenSketch.encode());
    settle();
    for (const QString& task : {empty, id, hidden}) {
      const auto& cell = container.read(blockStreamProvider(task));
      for (int i = 0; i < 50 && !(cell.hasValue() && cell.value()); ++i) settle();
      layout->addWidget(makeInspectorCanvasSection(container, *cell.value(), 1, task == hidden,
                                                   CanvasPlacement::sectionList));
    }
    row.show();
    settle();
    return row.grab().save(args.value("cards")) ? 0 : 1;
  }
  container.set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{id, 2}));
  HomeScreen screen(container);
  screen.setWindowTitle(QStringLiteral("Nolvex canvas"));
  screen.resize(1360, 860);
  screen.show();
  return app.exec();
}
