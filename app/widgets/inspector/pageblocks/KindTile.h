#pragma once
// One kind in the add-block bar: its icon over its label, 84 wide. A page part already on the
// page is faded, inert and announced as disabled.

#include <QAbstractButton>
#include <functional>

#include "models/page/PageBlockKind.h"
#include "widgets/common/EasedValue.h"

namespace nolvex {

class Container;

class KindTile final : public QAbstractButton {
  Q_OBJECT

 public:
  KindTile(Container& container, PageBlockKind kind, std::function<void()> onPick,
           QWidget* parent = nullptr);

  PageBlockKind kind() const { return kind_; }
  // Placed: the kind is a page part already on the page.
  void setPlaced(bool placed);
  bool placed() const { return placed_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Container& container_;
  PageBlockKind kind_;
  bool placed_ = false;
  EasedValue hover_;
};

}  // namespace nolvex
