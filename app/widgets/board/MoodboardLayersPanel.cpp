/*
 * Shows the board's cards as a scrolling list of rows in which a card can be picked, brought to
 * the front or sent to the back. The panel listens to the board's cards and builds all rows anew
 * on each change; a row holds copies of its card's id, title and icon and is never updated in
 * place. The row's buttons write to the board store and leave the list alone, so a new order shows
 * when the cards change. Picking a row selects the card through the controller and then runs the
 * close callback, which may take the panel and the row with it.
 */
#include "widgets/board/MoodboardLayersPanel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/board/BoardItemX.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/board/MoodboardToolRules.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

namespace {

constexpr int kLayerRowHeight = 36;
constexpr int kLayerIconSize = 16;
constexpr int kLayerRowPadding = 8;
constexpr int kLayerHeaderPx = 12;
constexpr int kLayerTitlePx = 13;
constexpr int kLayerPanelPadding = 10;

// A successful status passes silently, so the buttons can hand over their result unchecked.
void reportLayerFailure(const char* phrase, const Status& status) {
  if (!status) printDiagnostic(QString::fromUtf8(phrase), status.error());
}

}  // namespace

_LayerRow::_LayerRow(Container& container, const ToolbarBuilders& makers, const BoardItem& item,
                     std::function<void()> onPick, QWidget* parent)
    : QWidget(parent),
      container_(container),
      itemId_(item.id),
      title_(_titleFor(item)),
      icon_(layerIconFor(BoardItemX::itemKind(item))),
      onPick_(std::move(onPick)) {
  setObjectName(QStringLiteral("LayerRow"));
  setCursor(Qt::PointingHandCursor);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* line = new QHBoxLayout(this);
  // The left margin of 8 + 16 + 8 = 32 pixels keeps the title clear of the icon, which is not a
  // child widget but is drawn by paintEvent.
  line->setContentsMargins(kLayerRowPadding + kLayerIconSize + kLayerRowPadding, 0, 0, 0);
  line->setSpacing(0);
  titleLabel_ = new QLabel(this);
  titleLabel_->setTextFormat(Qt::PlainText);
  QFont font = titleLabel_->font();
  font.setPixelSize(kLayerTitlePx);
  titleLabel_->setFont(font);
  titleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(styleSheetColor(colors.text)));
  titleLabel_->setMinimumWidth(0);
  // The label ignores the width its text asks for, so a long title is shortened instead of pushing
  // the two buttons out of the row.
  titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(titleLabel_, 1);
  // The button taps hold the container and a copy of the id, not the row, because the change they
  // make can lead to this row being replaced while the tap is still running.
  Container* c = &container_;
  const QString id = itemId_;
  line->addWidget(makers.button({.icon = QStringLiteral("arrow_upward"),
                                 .tooltip = QStringLiteral("Bring to front"),
                                 .onTap = [c, id] {
                                   reportLayerFailure(
                                       "could not bring a card to the front",
                                       c->read(taskRepositoryProvider)->boards().bringBoardItemToFront(id));
                                 }}));
  line->addWidget(makers.button({.icon = QStringLiteral("arrow_downward"),
                                 .tooltip = QStringLiteral("Send to back"),
                                 .onTap = [c, id] {
                                   reportLayerFailure(
                                       "could not send a card to the back",
                                       c->read(taskRepositoryProvider)->boards().sendBoardItemToBack(id));
                                 }}));
  // Sets a first text before the layout has given the label its width; resizeEvent fits it again.
  elideTitle();
}

QSize _LayerRow::sizeHint() const { return {_LayersPanel::kWidth, kLayerRowHeight}; }

void _LayerRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Centres the icon in the row: at a height of 36 it starts 10 pixels down.
  const double top = (height() - kLayerIconSize) / 2.0;
  drawIconGlyph(painter, icon_, QPointF(kLayerRowPadding, top), kLayerIconSize,
                QColor::fromRgba(colors.textSecondary));
}

void _LayerRow::mouseReleaseEvent(QMouseEvent* event) {
  // The pick happens on release and only inside the row, so sliding off before letting go cancels
  // it.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // The row goes with the popover it closes: act on copies.
  const std::function<void()> pick = onPick_;
  if (pick) pick();
}

void _LayerRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideTitle();
}

// Starts from the full title each time and not from the label's text, so a wider row brings back
// letters cut earlier. Line breaks become spaces because the row shows one line, and with no width
// yet the whole line is set.
void _LayerRow::elideTitle() {
  const QString oneLine = QString(title_).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const int room = std::max(0, titleLabel_->width());
  titleLabel_->setText(
      room > 0 ? QFontMetrics(titleLabel_->font()).elidedText(oneLine, Qt::ElideRight, room)
               : oneLine);
}

_LayersPanel::_LayersPanel(Container& container, ToolbarBuilders makers,
                           std::function<void()> close, QWidget* parent)
    : QWidget(parent), container_(container), makers_(std::move(makers)), close_(std::move(close)) {
  setObjectName(QStringLiteral("LayersPanel"));
  setFixedWidth(kWidth);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kLayerPanelPadding, kLayerPanelPadding, kLayerPanelPadding,
                             kLayerPanelPadding);
  column->setSpacing(6);
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("LayersHeader"));
  header_->setTextFormat(Qt::PlainText);
  QFont font = header_->font();
  font.setPixelSize(kLayerHeaderPx);
  font.setBold(true);
  header_->setFont(font);
  header_->setStyleSheet(QStringLiteral("color: %1;").arg(styleSheetColor(colors.textSecondary)));
  column->addWidget(header_);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The list follows the width of the scroll area, so with no horizontal bar long titles are
  // shortened to fit and only the height scrolls.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // Made without a parent because setWidget() below hands it to the scroll area, which then owns
  // it.
  list_ = new QWidget;
  list_->setAttribute(Qt::WA_TranslucentBackground);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  scroll->setWidget(list_);
  scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
  // Registered after the header and the list layout exist, since rebuild() uses both. The direct
  // call that follows fills the panel without waiting for a first change.
  container_.listen(boardItemsProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

QString _LayersPanel::headerText() const { return header_->text(); }

QList<_LayerRow*> _LayersPanel::rows() const {
  QList<_LayerRow*> rows;
  for (int i = 0; i < listLayout_->count(); ++i) {
    // The closing stretch is also an entry in the layout but has no widget, so the cast gives null
    // and it is skipped.
    if (auto* row = qobject_cast<_LayerRow*>(listLayout_->itemAt(i)->widget())) rows.append(row);
  }
  return rows;
}

void _LayersPanel::rebuild() {
  const BoardItems* current = currentBoardItems(container_);
  // Works on a copy, and a missing list counts as an empty board, giving "0 on this board" and no
  // rows.
  const BoardItems items = current ? *current : BoardItems();
  header_->setText(QStringLiteral("%1 on this board").arg(items.size()));
  // A row's own button may be the one whose tap changed the board.
  while (QLayoutItem* entry = listLayout_->takeAt(0)) {
    // Taking an entry out of the layout passes it to this loop, and deleting it does not delete
    // its widget. The row is therefore retired separately, not deleted on the spot while its
    // button may still be handling the tap.
    if (QWidget* widget = entry->widget()) retireWidget(widget);
    delete entry;
  }
  Container* c = &container_;
  for (const BoardItem& item : layerOrder(items)) {
    // The id and the close callback are copied for the row, so the pick does not depend on the
    // panel still being there.
    const QString id = item.id;
    const std::function<void()> close = close_;
    listLayout_->addWidget(new _LayerRow(container_, makers_, item, [c, id, close] {
      // Selecting comes before closing, as closing can remove the row this call came from.
      c->read(moodboardControllerProvider).selectItem(id);
      if (close) close();
    }));
  }
  // Takes up the spare height below, so a few rows stay at the top instead of spreading out; the
  // next rebuild removes it along with the rows.
  listLayout_->addStretch(1);
}

}  // namespace nolvex
