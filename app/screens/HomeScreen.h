#pragma once
// The one screen of the planner: the top bar, the top pane with the active surface's view, the
// divider, the timeline toolbar and the bottom pane, and the window's keyboard shortcuts.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace nolvex {

class Container;
class HeroPanel;
class PaneOutline;
class ResizeDivider;
class SignInGateHost;
class TopBar;
class TourAnchor;
struct UiMetrics;

class HomeScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit HomeScreen(Container& container, QWidget* parent = nullptr);

  // The height under the top bar that the panes share.
  double availableHeight() const;
  const UiMetrics& metrics() const;
  PaneOutline* topPane() const { return topPane_; }
  PaneOutline* bottomPane() const { return bottomPane_; }
  ResizeDivider* divider() const { return divider_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void layoutBody();
  void showTopView();
  void showBottomView();
  void followSelection();
  void dropVanishedFromSelection();

  Container& container_;
  TopBar* topBar_;
  PaneOutline* topPane_;
  TourAnchor* topAnchor_;
  ResizeDivider* divider_;
  PaneOutline* toolbar_;
  TourAnchor* toolbarAnchor_;
  PaneOutline* bottomPane_;
  QString topKey_;
  bool topIsPlaceholder_ = true;  // the top pane holds a stand-in for a view not built yet
  QPointer<HeroPanel> heroPanel_;  // the dashboard while the top pane shows it
  QString bottomKey_;
  bool fitQueued_ = false;
  SignInGateHost* signInHost_ = nullptr;
};

}  // namespace nolvex
