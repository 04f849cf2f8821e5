#pragma once
// The context toolbar between the two panes: the row chosen for what the user is doing, then the
// trailing cluster and undo and redo, in one sideways-scrolling row over the pack's texture.

#include <QString>
#include <QWidget>
#include <optional>

#include "state/toolbar/OwnerToken.h"
#include "state/toolbar/ToolbarRowChoice.h"

class QHBoxLayout;

namespace nolvex {

class Container;
class ScrollableToolbarRow;
class ThemedEdgeStrip;
class ToolIcon;
struct UiMetrics;

class TimelineToolbar final : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineToolbar(Container& container, QWidget* parent = nullptr);

  const ToolbarRowChoice& choice() const { return choice_; }
  // The widget of the chosen row (an empty box while that row is not in this build).
  QWidget* rowWidget() const { return row_; }
  QWidget* trailingCluster() const { return cluster_; }
  // The gap and the flex slot button after undo and redo, shown with the trailing cluster.
  QWidget* flexSlot() const { return flexSlot_; }
  ToolIcon* undoButton() const { return undo_; }
  ToolIcon* redoButton() const { return redo_; }
  ScrollableToolbarRow* scroller() const { return scroller_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What a row is built from: the same key keeps the row widget and its state.
  struct RowKey {
    ToolbarRow row = ToolbarRow::timeline;
    OwnerToken handle;

    bool operator==(const RowKey&) const = default;
  };

  void applyMetrics(const UiMetrics& metrics);
  ToolbarRowInputs readInputs() const;
  RowKey keyFor(ToolbarRow row) const;
  // Chooses the row; answers whether a new row widget was built.
  bool evaluate();
  QWidget* buildRow(ToolbarRow row);
  QWidget* buildTaskRow();
  QWidget* buildCluster();
  QWidget* buildFlexSlot();
  void refreshUndo();

  Container& container_;
  ThemedEdgeStrip* texture_;
  ScrollableToolbarRow* scroller_;
  QWidget* content_;
  QHBoxLayout* rowHolder_;
  QWidget* row_ = nullptr;
  QWidget* cluster_ = nullptr;
  ToolIcon* undo_ = nullptr;
  ToolIcon* redo_ = nullptr;
  QWidget* flexSlot_ = nullptr;
  ToolbarRowChoice choice_;
  std::optional<RowKey> key_;
};

}  // namespace nolvex
