#pragma once
// The trailing cluster's menu of bottom-pane views: a plain tool face showing the current view,
// drawn on while that is not the timeline; a choice switches the pane for this run only.

#include <QToolButton>

#include "models/shell/ShellEnums.h"

namespace nolvex {

class Container;
class ToolIcon;

class WorkspaceViewSwitcher final : public QToolButton {
  Q_OBJECT

 public:
  explicit WorkspaceViewSwitcher(Container& container, QWidget* parent = nullptr);

  static QString labelOf(WorkspaceView view);
  static QString glyphOf(WorkspaceView view);

  ToolIcon* face() const { return face_; }
  // Built afresh each time the menu opens, with the current view marked.
  QMenu* buildMenu();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(WorkspaceView view);

  Container& container_;
  ToolIcon* face_;
};

}  // namespace nolvex
