/*
 * A modal dialog that lists blocks to sync with, narrows them by a search and keeps the id of the
 * one clicked. A change of the search text or of the synced index leads to rebuild, which discards
 * the rows and makes new ones from the candidates. Clicking a row stores its id and accepts the
 * dialog; Cancel rejects it and stores nothing. Rows paint themselves, so their sizeHint and
 * paintEvent must go on using the same fonts, text width and limit of two title lines, or the text
 * will not fit the height.
 */
#include "widgets/inspector/pageblocks/SyncedPicker.h"
#include "widgets/inspector/SmallSectionParts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/links/SyncedBlocks.h"
#include "state/repository/TaskCells.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/MathBlockStyle.h"

namespace nolvex {

namespace MathLook = MathBlockStyle;

namespace {

QLabel* mutedPickerLabel(Container& container, const QString& text, double size, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(blockFont(size));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(blockColors(container).textMuted));
  label->setPalette(palette);
  return label;
}

// Where the text begins: padding, icon, padding. With a padding of 8 and an icon of 16 that would
// be 8 * 2 + 16 = 32.
int pickRowTextLeft() {
  return MathLook::kPickerRowPadding * 2 + static_cast<int>(MathLook::kPickerIcon);
}

}  // namespace

SyncedPickRow::SyncedPickRow(Container& container, PageBlockHome home, QWidget* parent)
    : QAbstractButton(parent), container_(container), home_(std::move(home)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The row paints its text itself and sets no button text, so assistive tools need the name given
  // here.
  setAccessibleName(preview());
}

QString SyncedPickRow::preview() const {
  return SyncedBlocks::preview(home_.block);
}

// The height depends on how the title breaks at the row's present width. A title of two lines
// holds one line break, so it counts as 1 + 1 = 2 title lines, with one subtitle line and the
// padding added.
QSize SyncedPickRow::sizeHint() const {
  const QFontMetrics title(paintedBlockFont(MathLook::kPickerTitleSize));
  const QFontMetrics subtitle(paintedBlockFont(MathLook::kPickerSubtitleSize));
  // Before the row has been laid out its width may be smaller than the padding and icon; the lower
  // bound keeps the text width positive.
  const int width = std::max(1, this->width() - pickRowTextLeft() - MathLook::kPickerRowPadding);
  const int lines =
      static_cast<int>(
          elidedLines(preview(), paintedBlockFont(MathLook::kPickerTitleSize), width, 2).count('\n')) +
      1;
  return {MathLook::kPickerWidth,
          2 * MathLook::kPickerRowPadding + lines * title.lineSpacing() + subtitle.lineSpacing()};
}

void SyncedPickRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Painted first, so that the icon and text lie on top of the hover tint.
  if (hovered_) painter.fillRect(rect(), withAlphaF(colors.accent, 0.12));
  drawIconGlyph(painter, PageBlockKindX::icon(home_.block.kind),
                QPointF(MathLook::kPickerRowPadding, MathLook::kPickerRowPadding),
                MathLook::kPickerIcon, QColor::fromRgba(colors.textSecondary));
  const int left = pickRowTextLeft();
  const int width = std::max(1, this->width() - left - MathLook::kPickerRowPadding);
  const QFont titleFont = paintedBlockFont(MathLook::kPickerTitleSize);
  // The same call as in sizeHint, so the number of lines drawn matches the height that was asked
  // for.
  const QString title = elidedLines(preview(), titleFont, width, 2);
  painter.setFont(titleFont);
  painter.setPen(QColor::fromRgba(colors.text));
  const QFontMetrics titleMetrics(titleFont);
  const int titleLines = static_cast<int>(title.count('\n')) + 1;
  const QRect titleRect(left, MathLook::kPickerRowPadding, width,
                        titleLines * titleMetrics.lineSpacing());
  painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop, title);
  const QFont subtitleFont = paintedBlockFont(MathLook::kPickerSubtitleSize);
  painter.setFont(subtitleFont);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  const QFontMetrics subtitleMetrics(subtitleFont);
  // QRect::bottom() is the last row inside the rectangle, so the subtitle starts one below it. A
  // title at 6 with a height of 30 ends at 35, and the subtitle begins at 36.
  painter.drawText(QRect(left, titleRect.bottom() + 1, width, subtitleMetrics.lineSpacing()),
                   Qt::AlignLeft | Qt::AlignTop,
                   subtitleMetrics.elidedText(home_.where(), Qt::ElideRight, width));
}

// paintEvent reads hovered_, so a change of it needs a repaint to be seen; leaveEvent does the
// reverse.
void SyncedPickRow::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void SyncedPickRow::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

// Builds the fixed frame of the dialog once: the sentence, the search field, the scrolling list
// and Cancel. What is in the list is left to rebuild, which is called at the end for the first
// fill.
SyncedPicker::SyncedPicker(Container& container, QString excludeId, QWidget* parent)
    : QDialog(parent),
      container_(container),
      excludeId_(std::move(excludeId)),
      search_(new QLineEdit(this)),
      list_(new QVBoxLayout),
      empty_(mutedPickerLabel(container, QString(), MathLook::kPickerEmptySize, this)) {
  setWindowTitle(QStringLiteral("Sync a block"));
  setModal(true);
  useRaisedDialogColors(container_, this);
  auto* column = new QVBoxLayout(this);
  auto* content = new QWidget(this);
  content->setFixedSize(MathLook::kPickerWidth, MathLook::kPickerHeight);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  inner->addWidget(mutedPickerLabel(
      container,
      QStringLiteral("It will show here and stay where it is. Edit either one and both change."),
      MathLook::kPickerSentenceSize, content));
  inner->addSpacing(MathLook::kPickerFieldGap);
  search_->setPlaceholderText(QStringLiteral("Search blocks and tasks"));
  search_->setClearButtonEnabled(true);
  QPixmap glyph(16, 16);
  glyph.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is put into an icon.
    QPainter painter(&glyph);
    drawIconGlyph(painter, QStringLiteral("search"), QPointF(0, 0), 16,
                  QColor::fromRgba(blockColors(container).textMuted));
  }
  search_->addAction(QIcon(glyph), QLineEdit::LeadingPosition);
  inner->addWidget(search_);
  inner->addSpacing(MathLook::kPickerListGap);
  auto* scroll = new QScrollArea(content);
  // Makes the host of the rows follow the width of the scroll area, so the rows fill it and their
  // titles wrap to it.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* rowsHost = new QWidget(scroll);
  list_->setParent(nullptr);
  rowsHost->setLayout(list_);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  scroll->setWidget(rowsHost);
  inner->addWidget(scroll, 1);
  empty_->setAlignment(Qt::AlignCenter);
  // The label lives beside the rows for as long as the dialog does, and rebuild puts it into the
  // list or hides it.
  empty_->setParent(rowsHost);
  column->addWidget(content);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
  connect(search_, &QLineEdit::textChanged, this, [this] { rebuild(); });
  // Blocks that appear, change or go while the dialog is open are picked up here, with the current
  // search still applied.
  container.listen(syncedIndexProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
  search_->setFocus();
}

// The hidden label keeps its last message, so its text counts only while there are no rows.
QString SyncedPicker::emptyText() const {
  return rows_.isEmpty() ? empty_->text() : QString();
}

void SyncedPicker::rebuild() {
  // Reading the index may bring it up to date and call this again first; read before clearing.
  const SyncedIndex index = container_.read(syncedIndexProvider);
  const QString query = search_->text();
  const QList<PageBlockHome> found = SyncedBlocks::candidates(index, excludeId_, query);
  // deleteLater lets a row finish an event it is still handling. The loop below deletes layout
  // items, not their widgets, which is why empty_ survives it and can be used again.
  for (SyncedPickRow* row : rows_) row->deleteLater();
  rows_.clear();
  while (list_->count() > 0) delete list_->takeAt(0);
  if (found.isEmpty()) {
    // A search of nothing but spaces counts as no search: it gives the first message, not the one
    // about a search without a match.
    empty_->setText(query.trimmed().isEmpty()
                        ? QStringLiteral("No blocks with anything in them yet.")
                        : QStringLiteral("Nothing matches that."));
    list_->addWidget(empty_, 1);
    empty_->show();
    return;
  }
  // Taken out of the layout, the label is still a child of the same host and would lie over the
  // rows if it stayed visible.
  empty_->hide();
  for (const PageBlockHome& home : found) {
    auto* row = new SyncedPickRow(container_, home, list_->parentWidget());
    // Copied for the click handler, because found is gone by the time a row is clicked.
    const QString id = home.block.id;
    connect(row, &QAbstractButton::clicked, this, [this, id] {
      // Set before accept, since accepting emits finished and SyncedBlockEditor reads the choice
      // in its handler for that signal.
      chosen_ = id;
      accept();
    });
    list_->addWidget(row);
    rows_.append(row);
  }
  // Takes up the space left over, so that a few rows stay together at the top. It is removed with
  // the other layout items on the next rebuild and so must be added again.
  list_->addStretch(1);
}

}  // namespace nolvex
