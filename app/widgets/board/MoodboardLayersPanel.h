#pragma once
// The layers popover's content: every card of the open board, topmost first, each row selecting
// its card and bringing it to the front or sending it to the back; it follows the board live.

#include <QWidget>
#include <functional>

#include "data/BoardItemQueries.h"
#include "widgets/common/toolbar/ToolbarBuilders.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class Container;

class _LayerRow final : public QWidget {
  Q_OBJECT

 public:
  _LayerRow(Container& container, const ToolbarBuilders& makers, const BoardItem& item,
            std::function<void()> onPick, QWidget* parent = nullptr);
  QString itemId() const { return itemId_; }
  QString title() const { return title_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elideTitle();

  Container& container_;
  QString itemId_;
  QString title_;
  QString icon_;
  QLabel* titleLabel_;
  std::function<void()> onPick_;
};

class _LayersPanel final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 260;

  // close is called after a row was picked, to close the popover.
  _LayersPanel(Container& container, ToolbarBuilders makers, std::function<void()> close,
               QWidget* parent = nullptr);
  QString headerText() const;
  // The rows, top to bottom.
  QList<_LayerRow*> rows() const;

 private:
  void rebuild();

  Container& container_;
  ToolbarBuilders makers_;
  std::function<void()> close_;
  QLabel* header_;
  QWidget* list_;
  QVBoxLayout* listLayout_;
};

}  // namespace nolvex
