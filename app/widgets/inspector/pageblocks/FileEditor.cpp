/*
 * Shows the one file attached to a page block and lets the user choose, reveal, caption or detach
 * it. The editor keeps no copy of the path: sync() reads it from the block's links and switches
 * between the button row and the attached column, whose card and caption are built once and
 * reused. User actions travel the other way, since the picker callback, the close button and the
 * caption each copy the block with one change and pass it to report(). FileCard checks that its
 * file exists only in setPath(); size, cursor, tooltip, painting and clicks then follow that
 * stored answer.
 */
#include "widgets/inspector/pageblocks/FileEditor.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/attachments/AttachmentStore.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "utils/format/FileNameOf.h"
#include "widgets/common/FileReveal.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"
#include "widgets/inspector/pageblocks/MediaCaption.h"
#include "widgets/inspector/pageblocks/MediaPicks.h"

namespace nolvex {

namespace MS = MediaBlockStyle;

namespace {

// The name line and the missing line share the card's text column.
QRectF fileCardTextColumn(const QRect& card, int removeWidth) {
  // Say the padding is 10, the icon 20, the gap 8, the card 240 wide and the close button 24: left
  // is 38, right is 198 and the text gets 160. A card too narrow for both sides gives a width of 0
  // instead of a negative one.
  const double left = MS::kFileCardPaddingX + MS::kFileIcon + MS::kFileIconGap;
  const double right = card.width() - MS::kFileCardPaddingX - removeWidth - MS::kFileIconGap;
  return QRectF(left, MS::kFileCardPaddingY, std::max(0.0, right - left),
                card.height() - 2 * MS::kFileCardPaddingY);
}

}  // namespace

FileCard::FileCard(Container& container, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent),
      container_(container),
      remove_(new BlockGlyphButton(container, QStringLiteral("close"), MS::kFileClose,
                                   QStringLiteral("Remove"), std::move(onRemove), this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_Hover);
}

void FileCard::setPath(const QString& path) {
  path_ = path;
  // The lookup happens here and not while painting, so a file deleted later still counts as
  // present until the next setPath().
  present_ = AttachmentStore::exists(path);
  setCursor(present_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setToolTip(present_ ? QStringLiteral("Show in folder") : QString());
  // sizeHint() depends on present_, so the layout has to ask for the height again.
  updateGeometry();
  update();
}

QString FileCard::shownName() const {
  return fileNameOf(path_);
}

QString FileCard::missingText() const {
  if (present_) return {};
  return AttachmentStore::isManaged(path_)
             ? QStringLiteral("Missing \u2014 this copy is gone")
             : QStringLiteral("Missing \u2014 the original has moved or been deleted");
}

bool FileCard::tap() {
  if (!present_) return false;
  const FileRevealer reveal = container_.read(fileRevealerProvider);
  return reveal && reveal(path_);
}

QSize FileCard::sizeHint() const {
  const QFontMetricsF name(paintedBlockFont(MS::kFileNameSize, QFont::DemiBold));
  const QFontMetricsF missing(paintedBlockFont(MS::kFileMissingSize));
  const double text = name.height() + (present_ ? 0 : missing.height());
  // The taller of icon and text sets the height. With an icon of 20, a name line of 16.5 and a
  // missing line of 13.2, a present file needs 20, while a missing one needs 29.7, rounded up to
  // 30 so that no line is cut, plus the padding above and below.
  const double content = std::max<double>(MS::kFileIcon, text);
  return QSize(240, int(std::ceil(content)) + 2 * MS::kFileCardPaddingY);
}

void FileCard::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), MS::kFileCardRadius,
                       MS::kFileCardRadius);
  if (hovered_ && present_) painter.fillPath(shape, withAlphaF(colors.accent, MS::kFileHoverFill));
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.drawPath(shape);

  const QColor danger = QColor::fromRgba(colors.danger);
  drawIconGlyph(painter, QStringLiteral("insert_drive_file"),
                QPointF(MS::kFileCardPaddingX, (height() - MS::kFileIcon) / 2), MS::kFileIcon,
                present_ ? QColor::fromRgba(colors.textSecondary) : danger);

  const QRectF column = fileCardTextColumn(rect(), remove_->width());
  const QFont nameFont = paintedBlockFont(MS::kFileNameSize, QFont::DemiBold);
  const QFontMetricsF name(nameFont);
  const QFont missingFont = paintedBlockFont(MS::kFileMissingSize);
  const QFontMetricsF missing(missingFont);
  const double textHeight = name.height() + (present_ ? 0 : missing.height());
  // One or two lines are centred as a block: in a height of 50 with 30 of text, the name starts at
  // 10 and the missing line one name height lower.
  double y = (height() - textHeight) / 2;
  painter.setFont(nameFont);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRectF(column.left(), y, column.width(), name.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   name.elidedText(shownName(), Qt::ElideRight, column.width()));
  if (present_) return;
  y += name.height();
  painter.setFont(missingFont);
  painter.setPen(danger);
  painter.drawText(QRectF(column.left(), y, column.width(), missing.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   missing.elidedText(missingText(), Qt::ElideRight, column.width()));
}

void FileCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  tap();
}

void FileCard::resizeEvent(QResizeEvent*) {
  // The close button is in no layout, so each resize must place it again, inside the right padding
  // that fileCardTextColumn() also reckons with.
  remove_->move(width() - MS::kFileCardPaddingX - remove_->width(),
                (height() - remove_->height()) / 2);
}

void FileCard::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void FileCard::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

FileEditor::FileEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* empty = new QWidget(this);
  auto* emptyRow = new QHBoxLayout(empty);
  emptyRow->setContentsMargins(0, 0, 0, 0);
  choose_ = new GhostButton(container, QStringLiteral("attach_file"), QStringLiteral("Choose a file"),
                            /*compact=*/false, [this] { _pick(); }, empty);
  emptyRow->addWidget(choose_);
  emptyRow->addStretch();
  column->addWidget(empty);

  attached_ = new QWidget(this);
  auto* attachedColumn = new QVBoxLayout(attached_);
  attachedColumn->setContentsMargins(0, 0, 0, 0);
  attachedColumn->setSpacing(MS::kCaptionGap);
  card_ = new FileCard(container, [this] { _remove(); }, attached_);
  attachedColumn->addWidget(card_);
  // The parameter input was moved into the base class and hides the accessor of that name here;
  // captionInput() reads the stored input instead.
  caption_ = new BlockField(container, captionInput(), attached_);
  attachedColumn->addWidget(caption_);
  column->addWidget(attached_);
  sync();
}

QString FileEditor::_path() const {
  const QStringList& links = input().block.links;
  return links.isEmpty() ? QString() : links.first();
}

BlockFieldInput FileEditor::captionInput() {
  return mediaCaptionInput(input(), [this](const QString& text) {
    // The block is read when the text changes, not captured when the field's input is built, so a
    // caption edit starts from the input held at that moment.
    PageBlockChanges changes;
    changes.title = text;
    report(input().block.copyWith(changes));
  });
}

void FileEditor::sync() {
  const QString path = _path();
  choose_->parentWidget()->setVisible(path.isEmpty());
  attached_->setVisible(!path.isEmpty());
  caption_->setInput(captionInput());
  // An empty path never reaches the card, which keeps its last file while hidden. Every sync with
  // a path repeats the file lookup.
  if (!path.isEmpty()) card_->setPath(path);
}

void FileEditor::inputChanged() {
  sync();
}

void FileEditor::_pick() {
  pickAndKeepFiles(container(), FileKind::Any, /*multiple=*/false, input().block.id, this,
                   [this](const QStringList& kept) {
                     PageBlockChanges changes;
                     // first() needs a non-empty list, so this relies on the callback running only
                     // when a file was kept. The new list replaces the old links whole.
                     changes.links = QStringList{kept.first()};
                     report(input().block.copyWith(changes));
                     sync();
                   });
}

void FileEditor::_remove() {
  PageBlockChanges changes;
  changes.links = QStringList{};
  report(input().block.copyWith(changes));
  sync();
}

}  // namespace nolvex
