#pragma once
// A place between blocks where a dragged block can land: a thin area whose accent bar shows
// while a block hovers, or a drop box with a placeholder text. A drop calls onDrop with the
// dragged id, the receiving group and the block it lands after.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/common/EasedValue.h"

class QDropEvent;

namespace nolvex {

class Container;

struct DropSlotInput {
  // The block a dropped block lands after; none: first.
  std::optional<QString> afterId;
  // The receiving group; none: the page's top level.
  std::optional<QString> intoFrameId;
  std::function<void(const QString& id, const std::optional<QString>& intoFrameId,
                     const std::optional<QString>& afterId)>
      onDrop;
  Qt::Orientation axis = Qt::Vertical;
  int thickness = 4;
  // When given, the slot is a drop box holding this text.
  std::optional<QString> placeholder;
};

class DropSlot final : public QWidget {
  Q_OBJECT

 public:
  DropSlot(Container& container, DropSlotInput input, QWidget* parent = nullptr);

  const DropSlotInput& input() const { return input_; }
  void setInput(DropSlotInput input);
  // Whether a dragged block is over the slot.
  bool hovering() const { return hovering_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void setHovering(bool hovering);

  Container& container_;
  DropSlotInput input_;
  bool hovering_ = false;
  EasedValue hover_;
};

}  // namespace nolvex
