// Shows the toolbar's page-block row or canvas row at the bottom of a planner window, built from
// a handle made here, to look at it as a person would; optionally opens one of its popovers.
//
//   toolbar_rows_harness [--width PX] --row group|table|canvas [--open]
//     --row group: a group block laid out across with a background; --open opens its fill
//     popover. --row table: a table block with three columns; --open opens its sort popover.
//     --row canvas: a canvas with two artboards, the Box tool and ruled paper; --open opens the
//     ink popover.

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/CanvasTools.h"
#include "widgets/toolbar/FrameFill.h"
#include "widgets/toolbar/InkColor.h"
#include "widgets/toolbar/PageBlockTools.h"
#include "widgets/toolbar/TableSort.h"

namespace nolvex {
namespace {

PageBlockToolbarController harnessBlock(PageBlockKind kind) {
  PageBlockToolbarController h;
  h.owner = OwnerToken::make();
  h.kind = kind;
  h.canMoveUp = true;
  h.canMoveDown = true;
  const auto nothing = [] {};
  h.moveUp = nothing;
  h.moveDown = nothing;
  h.toggleHidden = nothing;
  h.deleteBlock = nothing;
  h.duplicateBlock = nothing;
  h.deselect = nothing;
  h.wrapInGroup = nothing;
  h.grow = true;
  h.toggleGrow = nothing;
  return h;
}

QWidget* harnessRow(Container& container, const QString& which) {
  if (which == QLatin1String("canvas")) {
    CanvasToolbarController h;
    h.owner = OwnerToken::make();
    h.tool = CanvasTool::rect;
    h.ruled = true;
    h.artboards = 2;
    h.canUndo = true;
    h.canClear = true;
    h.inkColour = 0xFF3B82F6;
    h.palette = {0xFF1F2937, 0xFFEF4444, 0xFFF59E0B, 0xFF22C55E, 0xFF3B82F6, 0xFF8B5CF6,
                 0xFFEC4899, 0xFFFFFFFF};
    const auto nothing = [] {};
    for (auto* action : {&h.toggleSelect, &h.toggleErase, &h.toggleFilled, &h.toggleSampleColor,
                         &h.addText, &h.addImages, &h.addVideo, &h.addAudio, &h.togglePaper,
                         &h.addArtboard, &h.rotateLastArtboard, &h.removeLastArtboard,
                         &h.undoStroke, &h.clearAll, &h.done, &h.resetIdleTimer}) {
      *action = nothing;
    }
    h.setTool = [](CanvasTool) {};
    h.setStrokeWidth = [](double) {};
    h.setInkColour = [](QRgb) {};
    h.setBackground = [](std::optional<QRgb>) {};
    return new CanvasTools(container, h);
  }
  if (which == QLatin1String("table")) {
    PageBlockToolbarController h = harnessBlock(PageBlockKind::table);
    h.totals = true;
    h.toggleTotals = [] {};
    h.columns = QStringList{"Item", "Cost", "Bought on"};
    h.sortRows = [](int, bool) {};
    return new PageBlockTools(container, h);
  }
  PageBlockToolbarController h = harnessBlock(PageBlockKind::frame);
  PageFrame frame;
  frame.direction = FrameDirection::row;
  frame.gap = 12;
  frame.padding = 8;
  frame.radius = 16;
  frame.fill = 0xFF3D6360;
  h.frame = frame;
  h.setFrame = [](const PageFrame&) {};
  return new PageBlockTools(container, h);
}

void openHarnessPopover(QWidget* row) {
  if (auto* fill = row->findChild<FrameFillButton*>()) {
    fill->click();
  } else if (auto* sort = row->findChild<TableSortButton*>()) {
    sort->button()->click();
  } else if (auto* ink = row->findChild<InkColorButton*>()) {
    ink->click();
  }
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"width", "Window width in logical pixels.", "px", "1360"},
                   {"row", "group, table or canvas.", "row", "group"},
                   {"open", "Open the row's popover."}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  auto* window = new QWidget;
  window->setWindowTitle(QStringLiteral("Nolvex toolbar rows"));
  window->resize(args.value("width").toInt(), 520);
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().surface));
  window->setPalette(palette);
  auto* column = new QVBoxLayout(window);
  column->addStretch(1);
  QWidget* row = harnessRow(container, args.value("row"));
  column->addWidget(row, 0, Qt::AlignLeft);
  new TooltipFilter(container, window);
  window->move(0, 0);
  window->show();
  if (args.isSet("open")) QTimer::singleShot(500, row, [row] { openHarnessPopover(row); });
  const int code = app.exec();
  delete window;
  return code;
}
