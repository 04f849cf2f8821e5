#pragma once
// The small outlined button of the add-block bar and of most block editors: an icon and a label
// in a row, filled with the accent while hovered.

#include <QAbstractButton>
#include <functional>

#include "widgets/common/EasedValue.h"

namespace nolvex {

class Container;

class GhostButton final : public QAbstractButton {
  Q_OBJECT

 public:
  GhostButton(Container& container, QString icon, const QString& label, bool compact,
              std::function<void()> onTap, QWidget* parent = nullptr);

  bool compact() const { return compact_; }
  // The icon's symbol name.
  const QString& glyph() const { return icon_; }
  void setGlyph(const QString& icon);
  bool hovered() const { return hovered_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  double iconSize() const;
  double labelSize() const;

  Container& container_;
  QString icon_;
  bool compact_;
  bool hovered_ = false;
  EasedValue hover_;
};

}  // namespace nolvex
