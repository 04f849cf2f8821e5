#pragma once
// The inspector's text size: the one function by which its text widgets scale their fonts, and
// the minus, percentage and plus control of the header that sets it.

#include <QFont>
#include <QString>
#include <QWidget>

class QToolButton;

namespace nolvex {

class Container;
class ToolIcon;

// The font with its size, in pixels or points as it was given, times the scale; every other
// size stays as it is.
QFont scaledContentFont(const QFont& base, double scale);
// The scale as a whole percentage: "100%".
QString contentScaleLabel(double scale);

class ContentScaleControl final : public QWidget {
  Q_OBJECT

 public:
  explicit ContentScaleControl(Container& container, QWidget* parent = nullptr);

  ToolIcon* minusButton() const { return minus_; }
  ToolIcon* plusButton() const { return plus_; }
  QToolButton* resetButton() const { return reset_; }
  // Whether the label is drawn in the accent colour (any scale but exactly 1.0).
  bool labelAccented() const;

 private:
  void refresh();

  Container& container_;
  ToolIcon* minus_;
  QToolButton* reset_;
  ToolIcon* plus_;
};

}  // namespace nolvex
