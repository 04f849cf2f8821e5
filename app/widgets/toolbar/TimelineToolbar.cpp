/*
 * Runs the toolbar strip: one changing row for what the user is working on, a cluster of
 * navigation buttons, undo and redo, and the flex slot. Listeners on the selection, the surfaces
 * and the handles lead to evaluate, which gathers the inputs, lets chooseToolbarRow pick a row and
 * replaces the row widget when its key differs from the last one. The key is the row's kind plus,
 * for rows tied to a handle, the handle's owner. Undo and redo stay in place and are refreshed by
 * a listener of their own.
 */
#include "widgets/toolbar/TimelineToolbar.h"

#include <QHBoxLayout>
#include <QPalette>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/shell/TourCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/ThemeColors.h"
#include "theme/ThemePack.h"
#include "theme/UiMetrics.h"
#include "widgets/board/MoodboardTools.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/TourAnchor.h"
#include "widgets/common/WindowMetricsWatch.h"
#include "widgets/common/toolbar/ScrollableToolbarRow.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarBuilders.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/theme/ThemeTextureView.h"
#include "widgets/toolbar/BlockActions.h"
#include "widgets/toolbar/CanvasTools.h"
#include "widgets/toolbar/FlexSlotButton.h"
#include "widgets/toolbar/PageBlockTools.h"
#include "widgets/toolbar/PingActions.h"
#include "widgets/toolbar/RecipesPopover.h"
#include "widgets/toolbar/TimelineTools.h"
#include "widgets/toolbar/ToolbarRowSlot.h"
#include "widgets/toolbar/ToolbarStyle.h"
#include "widgets/toolbar/TypingTools.h"
#include "widgets/toolbar/WidgetTools.h"
#include "widgets/toolbar/WorkspaceViewSwitcher.h"

namespace nolvex {
namespace {

// With the label "Move" the tooltip reads "Undo Move"; with none it is the bare verb.
QString undoTooltipFor(const char* verb, const std::optional<QString>& label) {
  const QString word = QString::fromUtf8(verb);
  return label ? word + QLatin1Char(' ') + *label : word;
}

// A failed undo or redo leaves both stacks as they were; the button says nothing more.
void runUndoStep(const char* phrase, const Status& status) {
  if (!status) printDiagnostic(QString::fromUtf8(phrase), status.error());
}

void addToolbarGap(QHBoxLayout* layout, int width) {
  layout->addSpacing(width);
}

}  // namespace

TimelineToolbar::TimelineToolbar(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      texture_(new ThemedEdgeStrip(
          container, [](const ThemePack& pack) { return pack.toolbarBackground; },
          UiMetrics::desktop().toolbarHeight, this)),
      scroller_(new ScrollableToolbarRow(this)),
      content_(new QWidget) {
  setObjectName(QStringLiteral("TimelineToolbar"));
  // Makes Qt fill the strip with the palette's Window colour, which applyColors keeps at the
  // theme's surface colour.
  setAutoFillBackground(true);
  auto applyColors = [this] {
    QPalette p = palette();
    p.setColor(QPalette::Window,
               QColor::fromRgba(container_.read(themeColorsProvider).state().surface));
    setPalette(p);
  };
  applyColors();
  container_.listen(themeColorsProvider, this, [applyColors](const auto&) { applyColors(); });

  auto* line = new QHBoxLayout(content_);
  line->setContentsMargins(ToolbarStyle::kStripInset, 0, ToolbarStyle::kStripInset, 0);
  line->setSpacing(0);
  // A layout of its own for the changing row, so a new row lands before the divider without
  // counting positions in line.
  rowHolder_ = new QHBoxLayout;
  rowHolder_->setContentsMargins(0, 0, 0, 0);
  rowHolder_->setSpacing(0);
  line->addLayout(rowHolder_);
  line->addWidget(new ToolbarDivider(container_));
  cluster_ = buildCluster();
  line->addWidget(cluster_);
  undo_ =
      new ToolIcon(container_, {.icon = QStringLiteral("undo"), .tooltip = QStringLiteral("Undo")});
  redo_ =
      new ToolIcon(container_, {.icon = QStringLiteral("redo"), .tooltip = QStringLiteral("Redo")});
  line->addWidget(undo_);
  addToolbarGap(line, ToolbarStyle::kClusterGap);
  line->addWidget(redo_);
  flexSlot_ = buildFlexSlot();
  line->addWidget(flexSlot_);
  scroller_->setRow(content_);

  new WindowMetricsWatch(container_, this, [this](const UiMetrics& m) { applyMetrics(m); });

  container_.listen(undoManagerProvider, this, [this](const auto&) { refreshUndo(); });
  // For providers whose change needs nothing beyond a new choice of row, so evaluate's result is
  // dropped.
  auto again = [this](const auto&) { evaluate(); };
  container_.listen(gameIsOnScreenProvider, this, again);
  container_.listen(canvasToolbarProvider, this, [this](const auto& handle) {
    // A row that evaluate has just built already read the new handle, and an empty handle has
    // nothing to hand over. The cast below gives null when another kind of row is up; the handle
    // then waits in its provider until buildRow reads it.
    if (evaluate() || !handle) return;
    // The same canvas republished its handle: the row keeps its fade and takes the new values.
    if (auto* row = qobject_cast<CanvasTools*>(row_)) row->setHandle(*handle);
  });
  container_.listen(activeSurfaceProvider, this, again);
  container_.listen(descriptionFormatControllerProvider, this, again);
  container_.listen(pageBlockToolbarProvider, this, [this](const auto& handle) {
    if (evaluate() || !handle) return;
    if (auto* row = qobject_cast<PageBlockTools*>(row_)) row->setHandle(*handle);
  });
  container_.listen(selectionProvider, this, again);
  container_.listen(selectedPingIdProvider, this, again);
  container_.listen(heroSelectedTileProvider, this, again);
  container_.listen(boardIsOnScreenProvider, this, again);
  refreshUndo();
  // Needs cluster_, flexSlot_ and rowHolder_ in place. key_ is still empty, so this call builds
  // the first row whatever is chosen.
  evaluate();
}

void TimelineToolbar::applyMetrics(const UiMetrics& metrics) {
  setFixedHeight(static_cast<int>(metrics.toolbarHeight));
  texture_->setStripHeight(metrics.toolbarHeight);
}

void TimelineToolbar::resizeEvent(QResizeEvent*) {
  // No layout manages these two children, so both are stretched over the strip by hand at each
  // resize.
  texture_->setGeometry(rect());
  scroller_->setGeometry(rect());
}

// Handles are reduced to whether they are there; whose they are is left to keyFor.
ToolbarRowInputs TimelineToolbar::readInputs() const {
  ToolbarRowInputs in;
  in.gameOnScreen = container_.read(gameIsOnScreenProvider);
  in.canvasHandle = container_.read(canvasToolbarProvider).has_value();
  in.activeSurface = container_.read(activeSurfaceProvider);
  in.formatHandle = container_.read(descriptionFormatControllerProvider).has_value();
  in.pageBlockHandle = container_.read(pageBlockToolbarProvider).has_value();
  in.hasSelection = container_.read(selectionProvider).state().hasSelection();
  in.pingSelected = container_.read(selectedPingIdProvider).has_value();
  in.tileSelected = container_.read(heroSelectedTileProvider).has_value();
  in.boardOnScreen = container_.read(boardIsOnScreenProvider);
  return in;
}

// The handle reads below dereference without a check, so a row tied to a handle may be passed in
// just when its provider holds one. evaluate calls this right after readInputs has told
// chooseToolbarRow which handles exist.
TimelineToolbar::RowKey TimelineToolbar::keyFor(ToolbarRow row) const {
  RowKey key;
  key.row = row;
  switch (row) {
    case ToolbarRow::canvas:
      key.handle = container_.read(canvasToolbarProvider)->owner;
      break;
    case ToolbarRow::typing:
      key.handle = container_.read(descriptionFormatControllerProvider)->owner;
      break;
    case ToolbarRow::pageBlock:
      key.handle = container_.read(pageBlockToolbarProvider)->owner;
      break;
    // These rows are told apart by kind alone: moving the selection from one task to another
    // leaves the key equal, and the same row widget stays.
    default:
      break;
  }
  return key;
}

// Returns true when the row was replaced and false when the current one stays. The handle
// listeners use false to push a fresh handle into the row that was kept.
bool TimelineToolbar::evaluate() {
  choice_ = chooseToolbarRow(readInputs());
  // Set before the keys are compared, because the cluster's visibility is not part of the key and
  // would be missed by the early return.
  cluster_->setVisible(choice_.trailingCluster);
  flexSlot_->setVisible(choice_.trailingCluster);
  const RowKey key = keyFor(choice_.row);
  if (key_ && *key_ == key) return false;
  key_ = key;
  if (row_) {
    // The old row may be running the tap that replaced it: it leaves the strip now and goes once
    // the tap has returned.
    rowHolder_->removeWidget(row_);
    retireWidget(row_);
  }
  row_ = buildRow(choice_.row);
  // The row was built without a parent; adding it to the layout makes content_ its parent and
  // owner.
  rowHolder_->addWidget(row_);
  // The new row may differ in width, so content_ is sized again to its new hint.
  content_->adjustSize();
  return true;
}

// Makes a new widget on each call and returns it without a parent, for evaluate to place. The
// three handle rows share keyFor's precondition that their provider holds a value.
QWidget* TimelineToolbar::buildRow(ToolbarRow row) {
  switch (row) {
    case ToolbarRow::none:
      return new ToolbarRowSlot(ToolbarRowSlot::kEmptyRow);
    case ToolbarRow::canvas:
      return new CanvasTools(container_, *container_.read(canvasToolbarProvider));
    case ToolbarRow::typing:
      return new TypingTools(container_, *container_.read(descriptionFormatControllerProvider));
    case ToolbarRow::pageBlock:
      return new PageBlockTools(container_, *container_.read(pageBlockToolbarProvider));
    case ToolbarRow::task:
      return buildTaskRow();
    case ToolbarRow::ping:
      return new PingActions(container_);
    case ToolbarRow::tile:
      return new _WidgetTools(container_);
    case ToolbarRow::moodboard:
      // Built with the strip's own buttons and dividers.
      return new MoodboardTools(container_, toolbarBuildersFor(container_));
    case ToolbarRow::timeline:
      return new TimelineTools(container_);
  }
  // Reached by a value outside the enumerators; with no default label above, a compiler can warn
  // about an enumerator that was left out.
  return new ToolbarRowSlot(ToolbarRowSlot::kEmptyRow);
}

QWidget* TimelineToolbar::buildTaskRow() {
  // The selected tasks' actions (one task's row, or the row of several), then the recipes button.
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("ToolbarTaskRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(new BlockActions(container_));
  addToolbarGap(line, ToolbarStyle::kClusterGap);
  line->addWidget(new RecipesButton(container_));
  return row;
}

QWidget* TimelineToolbar::buildFlexSlot() {
  // Shown with the trailing cluster: a gap, then the flex slot button.
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("ToolbarFlexSlot"));
  auto* line = new QHBoxLayout(holder);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  // The gap sits inside the holder, so hiding the holder in evaluate takes the gap away with the
  // button.
  addToolbarGap(line, ToolbarStyle::kFlexSlotGap);
  line->addWidget(new _FlexSlotButton(container_));
  return holder;
}

QWidget* TimelineToolbar::buildCluster() {
  auto* cluster = new QWidget;
  auto* line = new QHBoxLayout(cluster);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  Container& c = container_;
  // The window is asked for at the tap, because during construction the toolbar may not be inside
  // its final window yet.
  QWidget* self = this;
  line->addWidget(new ToolIcon(
      c, {.icon = QStringLiteral("today"), .tooltip = QStringLiteral("Today"), .onTap = [&c] {
            c.read(timelineViewportProvider).jumpToToday();
          }}));
  line->addWidget(new ToolbarDivider(c));
  line->addWidget(new WorkspaceViewSwitcher(c));
  addToolbarGap(line, ToolbarStyle::kClusterGap);
  line->addWidget(new ToolIcon(c, {.icon = QStringLiteral("folder"),
                                   .tooltip = QStringLiteral("Files"),
                                   .onTap = [&c, self] { showFiles(c, self->window()); }}));
  addToolbarGap(line, ToolbarStyle::kClusterGap);
  line->addWidget(new ToolIcon(c, {.icon = QStringLiteral("hub"),
                                   .tooltip = QString::fromUtf8("Knowledge graph  \u00B7  Ctrl+G"),
                                   .onTap = [&c, self] { showLinkGraph(c, self->window()); }}));
  addToolbarGap(line, ToolbarStyle::kClusterGap);
  auto* search = new ToolIcon(c, {.icon = QStringLiteral("search"),
                                  .tooltip = QString::fromUtf8("Search  \u00B7  Ctrl+K"),
                                  .onTap = [&c, self] { showCommandPalette(c, self->window()); }});
  line->addWidget(new TourAnchor(c, TourTarget::Search, search));
  // This last gap belongs to the cluster, so undo moves up to the divider when the cluster is
  // hidden.
  addToolbarGap(line, ToolbarStyle::kClusterGap);
  return cluster;
}

// Replaces the whole options of both buttons on each change of the undo manager; a direction with
// nothing to do gets an empty handler. The handlers hold the manager by reference, so it has to
// outlive them. A step that succeeds is not followed up here: the new labels and flags are read
// when the listener on undoManagerProvider calls this again.
void TimelineToolbar::refreshUndo() {
  UndoManager& manager = container_.read(undoManagerProvider);
  const UndoState& state = manager.state();
  undo_->setOptions({.icon = QStringLiteral("undo"),
                     .tooltip = undoTooltipFor("Undo", state.undoLabel),
                     .onTap = state.canUndo ? std::function<void()>([&manager] {
                       runUndoStep("could not undo", manager.undo());
                     })
                                            : std::function<void()>()});
  redo_->setOptions({.icon = QStringLiteral("redo"),
                     .tooltip = undoTooltipFor("Redo", state.redoLabel),
                     .onTap = state.canRedo ? std::function<void()>([&manager] {
                       runUndoStep("could not redo", manager.redo());
                     })
                                            : std::function<void()>()});
}

}  // namespace nolvex
