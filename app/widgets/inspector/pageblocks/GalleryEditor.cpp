/*
 * Shows a gallery block's links as removable thumbs and edits that list through the picker and the
 * remove controls. Both edits follow one path: build a new list from the current input, report a
 * copied block, then call sync. The sync step switches between the empty and the filled view and
 * rebuilds the thumbs when the list or their size has changed. The shownPaths_ and shownSize_
 * fields remember what the present thumbs were built for.
 */
#include "widgets/inspector/pageblocks/GalleryEditor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "widgets/common/FlowLayout.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockPictureView.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"
#include "widgets/inspector/pageblocks/MediaPicks.h"

namespace nolvex {

namespace MS = MediaBlockStyle;

ThumbRemoveButton::ThumbRemoveButton(Container& container, std::function<void()> onTap,
                                     QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setToolTip(QStringLiteral("Remove"));
  setAccessibleName(QStringLiteral("Remove"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  // The callback is moved into the connection, which lives as long as the button; an empty one
  // makes a click do nothing.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize ThumbRemoveButton::sizeHint() const {
  return QSize(MS::kThumbRemove, MS::kThumbRemove);
}

void ThumbRemoveButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * MS::kThumbRemoveFill))));
  painter.drawEllipse(QRectF(rect()));
  const double icon = MS::kThumbRemoveIcon;
  drawIconGlyph(painter, QStringLiteral("close"),
                QPointF((width() - icon) / 2, (height() - icon) / 2), icon, Qt::white);
}

GalleryThumb::GalleryThumb(Container& container, int size, std::function<void()> onRemove,
                           QWidget* parent)
    : QWidget(parent),
      size_(size),
      picture_(new BlockPictureView(container, MS::kThumbRadius, QString(), this)),
      remove_(new ThumbRemoveButton(container, std::move(onRemove), this)) {
  setFixedSize(size, size);
  picture_->setGeometry(0, 0, size, size);
  // The control sits in the top right corner, inset equally from both edges, and is raised so that
  // the picture beneath cannot cover it or take its clicks.
  remove_->move(size - MS::kThumbRemove - MS::kThumbRemoveInset, MS::kThumbRemoveInset);
  remove_->raise();
}

void GalleryThumb::setPath(const QString& path) {
  picture_->setPicture(path, PageImageFit::cover, int(std::lround(size_ * MS::kPictureDecodeFactor)));
}

GalleryEditor::GalleryEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* empty = new QWidget(this);
  auto* emptyRow = new QHBoxLayout(empty);
  emptyRow->setContentsMargins(0, 0, 0, 0);
  choose_ = new GhostButton(container, QStringLiteral("add_photo_alternate"),
                            QStringLiteral("Choose pictures"), /*compact=*/false,
                            [this] { _addPictures(); }, empty);
  emptyRow->addWidget(choose_);
  emptyRow->addStretch();
  column->addWidget(empty);

  filled_ = new QWidget(this);
  flow_ = new FlowLayout(MS::kThumbGap, filled_);
  flow_->setContentsMargins(0, 0, 0, 0);
  addMore_ = new GhostButton(container, QStringLiteral("add_photo_alternate"),
                             QStringLiteral("Add more"), /*compact=*/true,
                             [this] { _addPictures(); }, filled_);
  flow_->addWidget(addMore_);
  column->addWidget(filled_);
  sync();
}

int GalleryEditor::thumbSizeOf(const PageBlock& block) {
  const double height = block.image.height > 0 ? block.image.height : MS::kImageAutoHeight;
  // A stored height of 100 stays 100, while 40 is raised to 80 and 300 is lowered to 160.
  return int(std::lround(std::clamp(height, MS::kThumbMin, MS::kThumbMax)));
}

void GalleryEditor::sync() {
  const QStringList& paths = input().block.links;
  // The wrapper is hidden rather than the button alone, so the whole row leaves the column.
  choose_->parentWidget()->setVisible(paths.isEmpty());
  filled_->setVisible(!paths.isEmpty());
  const int size = thumbSizeOf(input().block);
  // Rebuilding on a changed list also renews the position held by each remove callback. After
  // removing the first of three pictures, the old second thumb would otherwise still ask for index
  // 1.
  if (paths != shownPaths_ || size != shownSize_) {
    // Thumbs hold no text field, so a changed list is simply laid out again. A thumb goes later,
    // as its own remove control may be what asked for this.
    for (GalleryThumb* thumb : std::as_const(thumbs_)) {
      flow_->removeWidget(thumb);
      thumb->hide();
      thumb->deleteLater();
    }
    thumbs_.clear();
    // The button is taken out and put back after the new thumbs, which keeps it last in the flow.
    flow_->removeWidget(addMore_);
    for (int index = 0; index < paths.size(); ++index) {
      auto* thumb = new GalleryThumb(container(), size, [this, index] { _remove(index); }, filled_);
      thumbs_.append(thumb);
      flow_->addWidget(thumb);
    }
    flow_->addWidget(addMore_);
    shownPaths_ = paths;
    shownSize_ = size;
  }
  // This runs even when no thumb was rebuilt, so that a file is looked up again on each sync. The
  // indexes match because the thumbs were built from an equal list.
  for (int index = 0; index < thumbs_.size(); ++index) thumbs_[index]->setPath(paths[index]);
}

void GalleryEditor::inputChanged() {
  sync();
}

void GalleryEditor::_addPictures() {
  pickAndKeepFiles(container(), FileKind::Image, /*multiple=*/true, input().block.id, this,
                   [this](const QStringList& kept) {
                     PageBlockChanges changes;
                     // The list is read when the files arrive, not when the picker opens, so edits
                     // made in between are kept.
                     changes.links = input().block.links + kept;
                     report(input().block.copyWith(changes));
                     sync();
                   });
}

void GalleryEditor::_remove(int index) {
  const QStringList& links = input().block.links;
  // A position outside the current list is ignored without a report.
  if (index < 0 || index >= links.size()) return;
  // The removal works on a copy, since the input's own list is read-only here and changes only by
  // way of the report.
  QStringList fewer = links;
  fewer.removeAt(index);
  PageBlockChanges changes;
  changes.links = fewer;
  report(input().block.copyWith(changes));
  sync();
}

}  // namespace nolvex
