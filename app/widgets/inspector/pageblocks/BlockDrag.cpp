/*
 * Runs one block drag from start to finish, sending the block's id as UTF-8 with a picture of its
 * kind, and reports whether the source widget outlived it.
 */
#include "widgets/inspector/pageblocks/BlockDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "models/page/PageBlock.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/DragFeedback.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

bool runBlockDrag(Container& container, QWidget* source, const PageBlock& block, QPoint grab) {
  DragFeedback chip(container, block.kind);
  auto* mime = new QMimeData;
  mime->setData(kBlockDragMime, block.id.toUtf8());
  auto* drag = new QDrag(source);
  drag->setMimeData(mime);
  drag->setPixmap(chip.render(source->devicePixelRatioF()));
  // The chip hangs where the view was grabbed, kept inside the chip.
  const int shadow = PageBlockStyle::kChipShadow;
  // On a chip 180 wide, a grab that lands at 500 is clamped to 179, its last column.
  drag->setHotSpot(QPoint(std::clamp(grab.x() + shadow, 0, chip.width() - 1),
                          std::clamp(grab.y() + shadow, 0, chip.height() - 1)));
  // exec() returns only when the drag ends, and a drop may delete the source meanwhile; QPointer
  // then turns null.
  const QPointer<QWidget> alive(source);
  drag->exec(Qt::MoveAction);
  return !alive.isNull();
}

}  // namespace nolvex
