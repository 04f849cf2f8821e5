#pragma once
// The one tooltip window of the planner: a short plain text on the raised colour with a thin
// border and rounded corners, placed beside the pointer and kept on its screen.

#include <QWidget>

namespace nolvex {

class Container;

class TooltipBubble final : public QWidget {
  Q_OBJECT

 public:
  explicit TooltipBubble(Container& container);

  // Shows the text (never read as markup) for a pointer at globalPos.
  void showText(const QString& text, const QPoint& globalPos);
  const QString& text() const { return text_; }

  // The size the bubble takes for a text.
  QSize sizeFor(const QString& text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont textFont() const;
  void place(const QPoint& globalPos);

  Container& container_;
  QString text_;
};

}  // namespace nolvex
