/*
 * Shows the stored pins as small cards in a scrolling grid, above a button that adds another.
 * Typing, folding and removing write to the marker store; the board listens to pinsProvider, and
 * refresh() brings the stored pins back to the cards through setPin(). Cards are matched by pin
 * id, so a card and the caret in its field outlive a change elsewhere on the board. While a field
 * has the focus its text wins over the stored body, which is caught up when the focus leaves.
 */
#include "widgets/hero/PinBoard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LineSpacedTextLayout.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroIconButton.h"

namespace nolvex {

namespace {

constexpr int kPinGap = 8;
constexpr int kPinAddGap = 10;
constexpr double kPinTowardBlack = 0.32;
constexpr double kPinFillOpacity = 0.92;
constexpr double kPinBorderOpacity = 0.70;
constexpr double kPinRadius = 10;
constexpr QRgb kPinInk = 0xFFFFFFFF;
constexpr double kPinLineHeight = 1.35;

// A failed write is printed and nothing is rolled back: the field keeps the typed text, and a fold
// that failed leaves the card as it was.
void reportPinWrite(const Status& status) {
  if (!status) printDiagnostic(QStringLiteral("could not change the pin"), status.error());
}

MarkerStore& pinStore(Container& container) {
  return container.read(taskRepositoryProvider)->markers();
}

}  // namespace

// The field, line and buttons are made without a parent; adding them to the row's layout makes the
// card their owner.
PinCard::PinCard(Container& container, const Pin& pin, QWidget* parent)
    : QWidget(parent),
      container_(container),
      pin_(pin),
      field_(new QPlainTextEdit),
      line_(new QLabel),
      fold_(new HeroIconButton(QString(), QString(), kPinInk)),
      remove_(new HeroIconButton(QStringLiteral("close"), QStringLiteral("Remove pin"), kPinInk)) {
  setFixedWidth(kWidth);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 4, 6);
  row->setSpacing(2);
  // Qt's own plain-text layout ignores a line height; a pin reads at 1.35 lines.
  auto* document = new QTextDocument(field_);
  // The layout goes into the document before setDocument(), as QPlainTextEdit accepts only
  // documents laid out by a QPlainTextDocumentLayout.
  auto* spaced = new LineSpacedTextLayout(document);
  document->setDocumentLayout(spaced);
  field_->setDocument(document);
  spaced->setLineHeight(kPinLineHeight);
  field_->setPlaceholderText(QStringLiteral("Note to self…"));
  field_->setFrameShape(QFrame::NoFrame);
  // A card this small has no room for a scroll bar; the wheel and the caret still scroll.
  field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field_->setStyleSheet(QStringLiteral("background: transparent; color: white; font-size: 12px;"));
  // 12 px at 1.35 is 16.2, rounded up to 17, so the field is between 25 px (one line) and 76 px
  // (four lines) high.
  const int lineHeight = static_cast<int>(std::ceil(12 * kPinLineHeight));
  field_->setMinimumHeight(lineHeight + 8);
  field_->setMaximumHeight(4 * lineHeight + 8);
  line_->setTextFormat(Qt::PlainText);
  line_->setStyleSheet(QStringLiteral("color: white; font-size: 12px;"));
  // Ignoring the text's width lets the row alone set the label's width, from which the text is
  // then cut.
  line_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(field_, 1);
  row->addWidget(line_, 1);
  row->addWidget(fold_, 0, Qt::AlignTop);
  row->addWidget(remove_, 0, Qt::AlignTop);
  connect(field_, &QPlainTextEdit::textChanged, this, [this] {
    // Text put in by setPin() came from the store and must not be written back to it.
    if (settingText_) return;
    reportPinWrite(pinStore(container_).setPinText(pin_.id, field_->toPlainText()));
  });
  connect(fold_, &QAbstractButton::clicked, this, [this] {
    // The card is not folded here; it changes when the stored pin comes back through setPin().
    reportPinWrite(pinStore(container_).setPinCollapsed(pin_.id, !pin_.collapsed));
  });
  connect(remove_, &QAbstractButton::clicked, this,
          [this] { reportPinWrite(pinStore(container_).deletePin(pin_.id)); });
  field_->installEventFilter(this);
  line_->installEventFilter(this);
  setPin(pin);
  focusOnFirstFrame_ = pin.body.isEmpty();
}

bool PinCard::eventFilter(QObject* watched, QEvent* event) {
  // Edits by other writers held back while typing show once the field lets go.
  if (watched == field_ && event->type() == QEvent::FocusOut) setPin(pin_);
  // The rolled-up line is cut at the room the buttons leave it.
  if (watched == line_ && event->type() == QEvent::Resize) showRolledLine();
  return QWidget::eventFilter(watched, event);
}

void PinCard::showRolledLine() {
  if (pin_.body.isEmpty()) {
    line_->setText(QStringLiteral("Empty note"));
    return;
  }
  const QString firstLine = pin_.body.section(QLatin1Char('\n'), 0, 0);
  // The width can still be 0 before the first layout, hence the floor of one pixel; the later
  // resize cuts the line again.
  line_->setText(line_->fontMetrics().elidedText(firstLine, Qt::ElideRight,
                                                 std::max(line_->width(), 1)));
}

void PinCard::setPin(const Pin& pin) {
  pin_ = pin;
  // pin_ is taken above even while the field has the focus, so that the focus-out handler finds
  // the newest version. The text comparison spares the caret and the undo history when the body is
  // unchanged.
  if (!field_->hasFocus() && field_->toPlainText() != pin.body) {
    settingText_ = true;
    field_->setPlainText(pin.body);
    field_->moveCursor(QTextCursor::End);
    settingText_ = false;
  }
  showRolledLine();
  field_->setVisible(!pin.collapsed);
  line_->setVisible(pin.collapsed);
  fold_->setIcon(pin.collapsed ? QStringLiteral("unfold_more") : QStringLiteral("unfold_less"));
  fold_->setToolTip(pin.collapsed ? QStringLiteral("Expand") : QStringLiteral("Roll up"));
  update();
}

void PinCard::paintEvent(QPaintEvent*) {
  if (focusOnFirstFrame_) {
    // A new, empty pin opens ready for typing once its first frame is drawn.
    focusOnFirstFrame_ = false;
    QPointer<PinCard> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self && self->field_->isVisible()) self->field_->setFocus(Qt::OtherFocusReason);
    });
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor own = QColor::fromRgba(static_cast<QRgb>(pin_.colorValue));
  // The pin's own alpha is dropped; its red, green and blue are kept at 68 %, so 255 becomes 173.
  QColor fill(static_cast<int>(own.red() * (1 - kPinTowardBlack)),
              static_cast<int>(own.green() * (1 - kPinTowardBlack)),
              static_cast<int>(own.blue() * (1 - kPinTowardBlack)));
  fill.setAlphaF(kPinFillOpacity);
  painter.setBrush(fill);
  painter.setPen(QPen(heroAlpha(own.rgba(), kPinBorderOpacity), 1));
  // Half a pixel inwards, so the one-pixel border lies inside the widget instead of being cut at
  // its edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPinRadius, kPinRadius);
}

PinBoard::PinBoard(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colors_(container.read(themeColorsProvider).state()),
      scroll_(new QScrollArea),
      cardsHost_(new QWidget),
      add_(new QPushButton) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kPinAddGap);
  new QGridLayout(cardsHost_);
  scroll_->setWidget(cardsHost_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
  themeScrollBars(container, *scroll_);
  add_->setFlat(true);
  add_->setCursor(Qt::PointingHandCursor);
  add_->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 12px; border: none; }")
                          .arg(heroAlpha(colors_.onGlass, 0.85).name(QColor::HexArgb)));
  column->addWidget(scroll_);
  auto* addRow = new QHBoxLayout;
  addRow->setSpacing(2);
  auto* pinIcon = new HeroIconButton(QStringLiteral("push_pin"), QString(), colors_.onGlass);
  pinIcon->setEnabled(false);
  addRow->addStretch(1);
  addRow->addWidget(pinIcon);
  addRow->addWidget(add_);
  addRow->addStretch(1);
  column->addLayout(addRow);
  connect(add_, &QPushButton::clicked, this, [this] {
    auto made = pinStore(container_).addPin();
    if (!made) printDiagnostic(QStringLiteral("could not pin a note"), made.error());
  });
  container.listen(pinsProvider, this, [this](const auto&) { refresh(); });
  refresh();
}

QList<PinCard*> PinBoard::cardList() const {
  QList<PinCard*> out;
  // cards_ is sorted by id, so the board order comes from order_.
  for (const QString& id : order_) out.append(cards_.value(id));
  return out;
}

void PinBoard::refresh() {
  // Until the pins are loaded the board counts as empty.
  const auto* loaded = container_.read(pinsProvider).valueOrNull();
  Pins pins = loaded ? *loaded : Pins{};
  std::stable_sort(pins.begin(), pins.end(),
                   [](const Pin& a, const Pin& b) { return a.position < b.position; });
  add_->setText(pins.empty() ? QStringLiteral("Pin a note") : QStringLiteral("Pin another"));
  QMap<QString, PinCard*> kept;
  order_.clear();
  for (const Pin& pin : pins) {
    // Taking the cards still needed out of cards_ leaves those whose pin is gone. With cards a, b,
    // c and pins a, c, d, the cards a and c are kept, d is made and b is deleted below.
    PinCard* card = cards_.take(pin.id);
    if (card) {
      card->setPin(pin);
    } else {
      card = new PinCard(container_, pin, cardsHost_);
    }
    kept.insert(pin.id, card);
    order_.append(pin.id);
  }
  for (PinCard* gone : cards_) delete gone;
  cards_ = kept;
  // The cast relies on the constructor having given the host a grid layout. Deleting a layout item
  // leaves its widget alive, so the kept cards can be placed anew.
  auto* grid = static_cast<QGridLayout*>(cardsHost_->layout());
  while (QLayoutItem* item = grid->takeAt(0)) delete item;
  grid->setSpacing(kPinGap);
  grid->setContentsMargins(0, 0, 0, 0);
  const int perRow = std::max(1, (width() > 0 ? width() : 2 * PinCard::kWidth + kPinGap) /
                                     (PinCard::kWidth + kPinGap));
  for (int i = 0; i < order_.size(); ++i) {
    grid->addWidget(cards_.value(order_[i]), i / perRow, i % perRow, Qt::AlignTop);
  }
  scroll_->setVisible(!pins.empty());
  cardsHost_->adjustSize();
  // Short boards take just their own height; taller ones stop at 132 px and scroll.
  scroll_->setFixedHeight(std::min(kCardsMaxHeight, grid->sizeHint().height()));
}

}  // namespace nolvex
