#include "screens/HomeScreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/account/LoginGate.h"
#include "state/config/AppConfigCells.h"
#include "state/game/GameCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/IdleClock.h"
#include "state/shell/InputMode.h"
#include "state/shell/Selection.h"
#include "state/shell/VanishedSelection.h"
#include "state/shell/ShellRequests.h"
#include "state/shell/TopPaneHeight.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"
#include "widgets/account/SignInGateHost.h"
#include "widgets/board/BoardView.h"
#include "widgets/board/GalleryView.h"
#include "widgets/board/MoodboardPane.h"
#include "widgets/common/DeferredView.h"
#include "widgets/common/FocusRing.h"
#include "widgets/common/ReadingOrder.h"
#include "widgets/common/TourAnchor.h"
#include "widgets/game/GameCanvas.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/home/HomeDeferredParts.h"
#include "widgets/home/IdleClockWatcher.h"
#include "widgets/home/KeyboardHome.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/ResizeDivider.h"
#include "widgets/home/ShortcutTable.h"
#include "widgets/home/TimelineArea.h"
#include "widgets/home/TopBar.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/MultiSelectToolbar.h"
#include "widgets/inspector/canvas/CanvasPane.h"
#include "widgets/month/MonthView.h"
#include "widgets/settings/SettingsPanel.h"
#include "widgets/share/ShareImportDriver.h"
#include "widgets/table/TaskTableView.h"
#include "widgets/toolbar/TimelineToolbar.h"

namespace nolvex {

namespace {

constexpr double kPaneRadius = 18;
constexpr double kToolbarRadius = 12;
constexpr double kTopGapAbove = 6;
constexpr double kTopGapBelow = 4;
constexpr double kToolbarGapBelow = 8;
constexpr double kBottomGapBelow = 10;

double gutterFor(double width) {
  return width >= UiMetrics::kCompactWidth ? 12 : 6;
}

// The task inspector, once its code is loaded; a new one for every task and pane.
QWidget* inspectorView(Container& c, const QString& taskId) {
  return new DeferredView(c, kInspectorPart, [&c, taskId](QWidget* parent) {
    return new InspectorPanel(c, taskId, parent);
  });
}

}  // namespace

HomeScreen::HomeScreen(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      topBar_(new TopBar(container, this)),
      topPane_(new PaneOutline(container, kPaneRadius)),
      topAnchor_(new TourAnchor(container, TourTarget::Widgets, topPane_, this)),
      divider_(new ResizeDivider(container, this)),
      toolbar_(new PaneOutline(container, kToolbarRadius)),
      toolbarAnchor_(new TourAnchor(container, TourTarget::Toolbar, toolbar_, this)),
      bottomPane_(new PaneOutline(container, kPaneRadius, this)) {
  setObjectName(QStringLiteral("HomeScreen"));
  setFocusPolicy(Qt::StrongFocus);
  // With the focus here, the keys are the window's shortcuts: no control is ringed.
  FocusRing::exclude(*this);
  // Not filled: the root view paints the background and the backdrop wash beneath it.
  toolbar_->setView(new TimelineToolbar(container));

  auto applyColors = [this] {
    QPalette p = palette();
    p.setColor(QPalette::Window,
               QColor::fromRgba(container_.read(themeColorsProvider).state().background));
    setPalette(p);
  };
  applyColors();
  container_.listen(themeColorsProvider, this, [applyColors](const auto&) { applyColors(); });

  auto& heights = container_.read(topPaneHeightProvider);
  connect(divider_, &ResizeDivider::dragged, this,
          [this, &heights](double delta) { heights.dragBy(metrics(), delta, availableHeight()); });
  connect(divider_, &ResizeDivider::doubleTapped, this,
          [this, &heights] { heights.snapToHalf(availableHeight(), metrics()); });
  container_.listen(topPaneHeightProvider, this, [this](const auto&) { layoutBody(); });
  container_.listen(activeSurfaceProvider, this, [this](ActiveSurface) {
    showTopView();
    layoutBody();
  });
  container_.listen(selectionProvider, this, [this](const auto&) {
    followSelection();
    showTopView();
  });
  container_.listen(idleClockActiveProvider, this, [this](bool) { showTopView(); });
  container_.listen(openCanvasProvider, this, [this](const auto&) { showTopView(); });
  container_.listen(bottomInspectorTaskProvider, this, [this](const auto&) { showBottomView(); });
  container_.listen(workspaceViewProvider, this, [this](WorkspaceView) { showBottomView(); });
  container_.listen(activeGameProvider, this, [this](const auto&) { showBottomView(); });
  container_.listen(vanishedSelectionProvider, this,
                    [this](const auto&) { dropVanishedFromSelection(); });
  container_.read(vanishedSelectionProvider);  // starts the live query

  new IdleClockWatcher(container_, this);
  new KeyboardHome(this);
  // Received share links become tray tasks once the screen is quiet.
  new ShareImportDriver(container_, this);
  // Made last so that it lies over everything else on the screen.
  signInHost_ = new SignInGateHost(container_, this);
  showTopView();
  showBottomView();
  QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

const UiMetrics& HomeScreen::metrics() const {
  return UiMetrics::forViewport(usingTouch(container_), width());
}

double HomeScreen::availableHeight() const {
  return std::max(0.0, height() - metrics().topBarHeight);
}

void HomeScreen::resizeEvent(QResizeEvent*) {
  layoutBody();
  signInHost_->setGeometry(rect());
  signInHost_->raise();
}

void HomeScreen::layoutBody() {
  const UiMetrics& m = metrics();
  const double a = availableHeight();
  const double w = width();
  const double gutter = gutterFor(w);
  topBar_->applyMetrics(m);
  topBar_->setGeometry(0, 0, static_cast<int>(w), static_cast<int>(m.topBarHeight));

  // A placeholder in the settings panel's place has nothing to show in the extra height; the
  // timeline keeps the room the user gave it.
  const bool settingsPanel =
      container_.read(activeSurfaceProvider) == ActiveSurface::Settings && !topIsPlaceholder_;
  const double topHeight = TopPaneHeightNotifier::shownFor(
      m, container_.read(topPaneHeightProvider).state(), a, settingsPanel);
  double y = m.topBarHeight;
  const auto place = [](QWidget* widget, double x, double top, double width, double height) {
    widget->setGeometry(static_cast<int>(x), static_cast<int>(top),
                        static_cast<int>(std::max(0.0, width)),
                        static_cast<int>(std::max(0.0, height)));
  };
  if (heroPanel_) heroPanel_->setMaxHeight(a);
  place(topAnchor_, gutter, y + kTopGapAbove, w - 2 * gutter,
        topHeight - kTopGapAbove - kTopGapBelow);
  y += topHeight;
  const double dividerHeight = TopPaneHeightNotifier::dividerHeight(m);
  place(divider_, 0, y, w, dividerHeight);
  y += dividerHeight;
  place(toolbarAnchor_, gutter, y, w - 2 * gutter, m.toolbarHeight);
  y += m.toolbarHeight + kToolbarGapBelow;
  place(bottomPane_, gutter, y, w - 2 * gutter, height() - y - kBottomGapBelow);

  // Once the frame is drawn, the stored height follows the window.
  if (!fitQueued_) {
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      fitQueued_ = false;
      container_.read(topPaneHeightProvider).fitTo(metrics(), availableHeight());
    });
  }
}

void HomeScreen::showTopView() {
  const ActiveSurface surface = container_.read(activeSurfaceProvider);
  const SelectionState selection = container_.read(selectionProvider).state();
  const auto selected = selection.soleId();
  const auto openCanvas = container_.read(openCanvasProvider);
  const QString key =
      kActiveSurfaceNames.nameOf(surface) +
      (surface == ActiveSurface::Inspector ? selected.value_or(QString()) : QString()) +
      // A new summary for every change of the selection.
      (surface == ActiveSurface::MultiSelect ? selection.ids().join(u',') : QString()) +
      (surface == ActiveSurface::Canvas && openCanvas
           ? openCanvas->taskId + QLatin1Char('-') + QString::number(openCanvas->pageIndex)
           : QString());
  if (key == topKey_) return;
  topKey_ = key;
  QWidget* view = nullptr;
  bool isPlaceholder = true;
  switch (surface) {
    case ActiveSurface::Settings:
      view = new DeferredView(container_, kSettingsPart, [this](QWidget* parent) {
        return new SettingsPanel(container_, parent);
      });
      isPlaceholder = false;
      break;
    case ActiveSurface::Canvas:
      view = new DeferredView(container_, kPageCanvasPart,
                              [this, canvas = openCanvas.value_or(OpenCanvas())](QWidget* parent) {
                                return new CanvasPane(container_, canvas, parent);
                              });
      isPlaceholder = false;
      break;
    case ActiveSurface::Inspector:
      view = inspectorView(container_, selected.value_or(QString()));
      isPlaceholder = false;
      break;
    case ActiveSurface::MultiSelect:
      view = new MultiSelectToolbar(container_, selection.ids());
      isPlaceholder = false;
      break;
    case ActiveSurface::Board:
      view = new MoodboardPane(container_);
      isPlaceholder = false;
      break;
    case ActiveSurface::BottomInspector:
    case ActiveSurface::Game:
    case ActiveSurface::Hero:
      // The dashboard shows the idle clock itself, over its tiles.
      heroPanel_ = new HeroPanel(container_, availableHeight());
      view = heroPanel_;
      isPlaceholder = false;
      break;
  }
  topIsPlaceholder_ = isPlaceholder;
  topPane_->setView(view);
}

void HomeScreen::showBottomView() {
  const auto game = container_.read(activeGameProvider);
  const auto inspected = container_.read(bottomInspectorTaskProvider);
  const WorkspaceView workspace = container_.read(workspaceViewProvider);
  const QString key = game        ? QStringLiteral("game-") + gameKeyOf(*game)
                      : inspected ? QStringLiteral("bottom-inspector-") + *inspected
                                  : kWorkspaceViewNames.nameOf(workspace);
  if (key == bottomKey_) return;
  bottomKey_ = key;
  QWidget* view = nullptr;
  if (game) {
    // A running game takes the pane from the inspector and the workspace view alike.
    view = new DeferredView(container_, kGameCanvasPart, [this, kind = *game](QWidget* parent) {
      return new GameCanvas(container_, kind, parent);
    });
  } else if (inspected) {
    view = inspectorView(container_, *inspected);
  } else {
    switch (workspace) {
      case WorkspaceView::Timeline:
        view = new TimelineArea(container_);
        break;
      case WorkspaceView::Board:
        view = new BoardView(container_);
        break;
      case WorkspaceView::Table:
        view = new TaskTableView(container_);
        break;
      case WorkspaceView::Month:
        view = new MonthView(container_);
        break;
      case WorkspaceView::Gallery:
        view = new GalleryView(container_);
        break;
    }
  }
  bottomPane_->setView(view);
}

void HomeScreen::followSelection() {
  if (container_.read(selectionProvider).state().hasSelection()) {
    container_.set(openCanvasProvider, std::optional<OpenCanvas>());
  }
  container_.set(bottomInspectorTaskProvider, std::optional<QString>());
}

void HomeScreen::dropVanishedFromSelection() {
  const auto& gone = container_.read(vanishedSelectionProvider);
  if (!gone.hasValue() || gone.value().isEmpty()) return;
  const QStringList ids = gone.value();
  container_.read(selectionProvider).removeIfPresent(ids);
}

bool HomeScreen::focusNextPrevChild(bool next) {
  // The toolkit asks this too when the control holding the keyboard is being hidden (a field
  // that closes): the keyboard then comes back here, to the shortcuts, not to the next control.
  if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && !focus->isVisible()) {
    setFocus(Qt::OtherFocusReason);
    return true;
  }
  // The toolkit's order is the order in which the views were made, and the panes are rebuilt as
  // the user works: Tab follows what is on screen instead, and stays on the sign-in card while
  // that is up.
  const std::vector<QWidget*> stops =
      signInHost_->isVisible()
          ? tabStopsInReadingOrder(*signInHost_)
          : tabStopsInReadingOrder(*this, {topBar_, topAnchor_, divider_, toolbarAnchor_, bottomPane_},
                                   signInHost_);
  return moveFocusAlong(stops, next) || QWidget::focusNextPrevChild(next);
}

void HomeScreen::keyPressEvent(QKeyEvent* event) {
  // Keys reach here when the focused view did not take them, so a text field keeps its own. No
  // shortcut fires under the update gate or the sign-in card.
  if (container_.read(updateRequiredProvider) ||
      container_.read(loginRequirementProvider) == LoginRequirement::required) {
    return QWidget::keyPressEvent(event);
  }
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    emit container_.read(shellRequestsProvider).shortcutSheetRequested();
    return;
  }
  const QWidget* focus = QApplication::focusWidget();
  if (!focus) focus = window()->focusWidget();
  for (const ShortcutEntry& entry : kShortcuts()) {
    if (entry.action && entry.activator.accepts(*event, focus)) {
      entry.action(container_);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

}  // namespace nolvex
