/*
 * Draws a page as selectable text and tappable checklist rows in a scrolling column, or a centred
 * label when there is nothing to read. showPage reduces the content to a ReadingPage and compares
 * it with the one shown; only a difference leads to rebuild, which replaces the widgets in the
 * column. Theme and text scale changes rebuild from the stored ReadingPage, because fonts and
 * label colours are fixed when a part is made. A tapped row does not change its own tick: it calls
 * toggleReadingStep with the view's current task, page and items.
 */
#include "widgets/inspector/TaskReadingView.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "state/inspector/InspectorPageWrites.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/InspectorStyle.h"

namespace nolvex {

namespace {

// The form is #AARRGGBB, so transparency survives in the style sheet: 0x80112233 gives
// "#80112233".
QString readingCss(QRgb rgb) {
  return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// The reading view's sizes are set in pixels, so they follow the page's text scale here.
QFont readingFont(Container& container, const QFont& base, int size,
                  int weight = QFont::Normal) {
  QFont font = base;
  // Qt accepts only pixel sizes above zero, hence the floor of 1. A size of 14 at scale 1.25 is
  // 17.5 and rounds to 18.
  font.setPixelSize(std::max(1, qRound(size * container.read(contentScaleProvider))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QLabel* readingLabel(const QString& text, const QFont& font, QRgb color, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text keeps markup typed into a page from being interpreted; it appears as written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(readingCss(color)));
  label->setText(text);
  return label;
}

}  // namespace

ReadingChecklistRow::ReadingChecklistRow(Container& container, const ReadingRow& row,
                                         std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container), item_(row.item), nested_(row.nested) {
  setObjectName(QStringLiteral("ReadingChecklistRow"));
  setText(item_.text);
  setAccessibleName(item_.text);
  setCursor(Qt::PointingHandCursor);
  setFont(readingFont(container_, font(), InspectorStyle::kReadingTextSize));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// The text starts after the nesting indent, the check box and a gap of 10. The width stays at
// least 1 even when the row is narrower than that. heightForWidth and paintEvent both take their
// text width from here, so measuring and drawing wrap at the same places.
QRect ReadingChecklistRow::textRect(int width) const {
  const int left = (nested_ ? InspectorStyle::kReadingNestIndent : 0) +
                   InspectorStyle::kReadingCheckSize + 10;
  return QRect(left, 0, std::max(1, width - left), InspectorStyle::kReadingRowHeight);
}

int ReadingChecklistRow::heightForWidth(int width) const {
  const QRect area = textRect(width);
  // The tall rectangle leaves the height open, so only the width limits the wrapping. The 12 added
  // below is the 6 pixels that paintEvent leaves above and below the text: a wrapped text 40 high
  // needs 52, unless the minimum row height is larger.
  const QRect needed = QFontMetrics(font()).boundingRect(
      QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, text());
  return std::max(InspectorStyle::kReadingRowHeight, needed.height() + 12);
}

QSize ReadingChecklistRow::sizeHint() const {
  return {240, heightForWidth(240)};
}

void ReadingChecklistRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int boxLeft = nested_ ? InspectorStyle::kReadingNestIndent : 0;
  // Centred in the minimum row height and not in the full height, so the box stays beside the top
  // of a text that wraps over several lines.
  const double boxTop = (InspectorStyle::kReadingRowHeight - InspectorStyle::kReadingCheckSize) / 2.0;
  drawIconGlyph(painter,
                item_.done ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                QPointF(boxLeft, boxTop), InspectorStyle::kReadingCheckSize,
                QColor::fromRgba(item_.done ? colors.accent : colors.textSecondary));
  QFont textFont = font();
  textFont.setStrikeOut(item_.done);
  painter.setFont(textFont);
  painter.setPen(QColor::fromRgba(item_.done ? colors.textMuted : colors.text));
  QRect area = textRect(width());
  // textRect covers only the minimum height; a wrapped text needs the row's real height.
  area.setHeight(height());
  area.adjust(0, 6, 0, -6);
  painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
}

TaskReadingView::TaskReadingView(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      empty_(new QLabel(QStringLiteral("Nothing on this page."), this)),
      scroll_(new QScrollArea(this)),
      column_(new QWidget),
      columnLayout_(new QVBoxLayout(column_)) {
  setObjectName(QStringLiteral("TaskReadingView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  empty_->setTextFormat(Qt::PlainText);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setFont(readingFont(container_, empty_->font(), InspectorStyle::kReadingEmptyTextSize));
  layout->addWidget(empty_);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The column takes the viewport's width, which makes long texts wrap; the horizontal scroll bar
  // is off.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  themeScrollBars(container, *scroll_);
  column_->setAutoFillBackground(false);
  columnLayout_->setContentsMargins(InspectorStyle::kBodyPadding, InspectorStyle::kBodyPadding,
                                    InspectorStyle::kBodyPadding, InspectorStyle::kBodyPadding);
  columnLayout_->setSpacing(InspectorStyle::kReadingRowSpacing);
  // This stretch stays the last item of the column and pushes the parts to the top. rebuild relies
  // on it when it clears the layout.
  columnLayout_->addStretch(1);
  scroll_->setWidget(column_);
  layout->addWidget(scroll_);
  scroll_->hide();
  applyColors();
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    applyColors();
    // The labels carry their colour in a style sheet, so a new theme reaches them only through new
    // widgets.
    if (shown_) rebuild(*shown_);
  });
  container_.listen(contentScaleProvider, this, [this](const auto&) {
    empty_->setFont(
        readingFont(container_, empty_->font(), InspectorStyle::kReadingEmptyTextSize));
    if (shown_) rebuild(*shown_);
  });
}

void TaskReadingView::showPage(const TaskBlock& row, const InspectorPageContent& content) {
  // These are stored before the comparison, so a tap works with the latest items even when the
  // page reads the same and no widget is remade.
  taskId_ = row.id;
  page_ = content.page;
  items_ = content.checklist;
  const ReadingPage reading = readingPageFor(row, content);
  if (shown_ && *shown_ == reading) return;
  shown_ = reading;
  rebuild(reading);
}

bool TaskReadingView::showsNothing() const {
  // isHidden reads the label's own flag, which rebuild sets, so the answer holds while the whole
  // view is off screen.
  return !empty_->isHidden();
}

QList<ReadingChecklistRow*> TaskReadingView::rows() const {
  QList<ReadingChecklistRow*> found;
  for (QWidget* part : parts_) {
    if (auto* row = qobject_cast<ReadingChecklistRow*>(part)) found.append(row);
  }
  return found;
}

void TaskReadingView::rebuild(const ReadingPage& reading) {
  for (QWidget* part : parts_) {
    columnLayout_->removeWidget(part);
    // Deletion waits for the event loop, so a rebuild set off from inside a row's click does not
    // destroy that row while its handler still runs.
    part->deleteLater();
  }
  parts_.clear();
  empty_->setVisible(reading.isEmpty());
  scroll_->setVisible(!reading.isEmpty());
  if (reading.isEmpty()) return;
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Counts layout items, not parts: a title with space after it takes positions 0 and 1, and the
  // next part goes to 2. Parts thus stay ahead of the closing stretch.
  int at = 0;
  const auto add = [&](QWidget* part, int spaceAfter) {
    columnLayout_->insertWidget(at++, part);
    if (spaceAfter > 0) {
      columnLayout_->insertSpacing(at++, spaceAfter);
    }
    parts_.append(part);
  };
  // Spacing items left from an earlier page go with it.
  while (columnLayout_->count() > 1) {
    QLayoutItem* item = columnLayout_->takeAt(0);
    delete item;
  }
  if (reading.hasTitle) {
    auto* titleRow = new QWidget(column_);
    titleRow->setObjectName(QStringLiteral("ReadingTitle"));
    auto* rowLayout = new QHBoxLayout(titleRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    if (!reading.icon.isEmpty()) {
      QFont iconFont(kEmojiFamily);
      iconFont.setPixelSize(
          std::max(1, qRound(InspectorStyle::kReadingIconSize *
                             container_.read(contentScaleProvider))));
      auto* icon = readingLabel(reading.icon, iconFont, colors.text, titleRow);
      icon->setWordWrap(false);
      rowLayout->addWidget(icon, 0, Qt::AlignTop);
    }
    if (!reading.title.isEmpty()) {
      rowLayout->addWidget(
          readingLabel(reading.title,
                       readingFont(container_, font(), InspectorStyle::kReadingTitleSize, QFont::Bold),
                       colors.text, titleRow),
          1);
    } else {
      // Without a title the stretch takes the free width and keeps the icon at the left.
      rowLayout->addStretch(1);
    }
    add(titleRow, InspectorStyle::kReadingSpacing);
  }
  if (reading.description) {
    QLabel* description =
        readingLabel(*reading.description,
                     readingFont(container_, font(), InspectorStyle::kReadingTextSize),
                     colors.text, column_);
    description->setObjectName(QStringLiteral("ReadingDescription"));
    add(description, InspectorStyle::kReadingSpacing);
  }
  for (const ReadingRow& row : reading.checklist) {
    // The row's callback keeps only the step id and reads the other values from the view when
    // tapped.
    const QString stepId = row.item.id;
    add(new ReadingChecklistRow(container_, row,
                                [this, stepId] {
                                  toggleReadingStep(container_, taskId_, page_, items_, stepId);
                                },
                                column_),
        0);
  }
}

void TaskReadingView::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  empty_->setStyleSheet(QStringLiteral("color: %1;").arg(readingCss(colors.textMuted)));
}

}  // namespace nolvex
