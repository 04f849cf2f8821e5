/*
 * Draws the progress card and decides when it is on screen. WorkProgress keeps the stage and
 * fraction itself, so a card built late, or again after park, starts with the present values.
 * resume starts the wait, and showNow builds the card inside a DialogLayer; closing_ and
 * cancelAsked_ separate a user's cancel from a card taken away by code.
 */
#include "widgets/common/WorkProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

namespace {

constexpr QSize kWorkProgressSize{360, 170};
constexpr int kStagePx = 13;
constexpr int kBarHeight = 6;
// Room the bar takes between the stage and the button row.
constexpr int kBarRoom = 18;

}  // namespace

WorkProgressCard::WorkProgressCard(Container& container, const QString& title, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("WorkProgressCard"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // The colours are copied once, so the card keeps those it was built with.
  track_ = colors.border;
  fill_ = colors.accent;
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);
  title_ = dialogText(title, DialogMetrics::kTitlePx, colors.text, this, QFont::Bold);
  column->addWidget(title_);
  stage_ = dialogText(QString(), kStagePx, colors.textSecondary, this);
  stage_->setWordWrap(true);
  column->addWidget(stage_);
  column->addSpacing(kBarRoom);
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  buttons->addWidget(cancel_);
  column->addLayout(buttons);
}

void WorkProgressCard::setStage(const QString& text) {
  stage_->setText(text);
}

void WorkProgressCard::setFraction(double fraction) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  update(barRect());
}

// The place follows the stage label's geometry, so the bar moves down when a longer stage text
// wraps onto more lines. It is painted in the space the layout leaves free, not held by a widget.
QRect WorkProgressCard::barRect() const {
  const int pad = DialogMetrics::kPadding;
  const int top = stage_->geometry().bottom() + (kBarRoom + DialogMetrics::kHeaderGap) / 2;
  return QRect(pad, top, width() - 2 * pad, kBarHeight);
}

void WorkProgressCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF bar(barRect());
  const double radius = bar.height() / 2;
  painter.setBrush(QColor::fromRgba(track_));
  painter.drawRoundedRect(bar, radius, radius);
  if (fraction_ <= 0) return;
  QRectF done = bar;
  // The filled part is never narrower than the bar is high, which keeps its ends round: on a bar
  // 300 wide and 6 high, a fraction of 0.01 would give 3 and is drawn as 6.
  done.setWidth(std::max(bar.height(), bar.width() * fraction_));
  painter.setBrush(QColor::fromRgba(fill_));
  painter.drawRoundedRect(done, radius, radius);
}

// Only sets the timer up; nothing is shown until resume or showNow is called.
WorkProgress::WorkProgress(Container& container, QWidget* over, QString title)
    : container_(container), over_(over), title_(std::move(title)) {
  showTimer_.setSingleShot(true);
  showTimer_.setInterval(kShowAfterMs);
  connect(&showTimer_, &QTimer::timeout, this, &WorkProgress::showNow);
}

WorkProgress::~WorkProgress() {
  // Set before dismiss, so that the layer's finished signal is not taken for a cancel by the user.
  closing_ = true;
  if (layer_) layer_->dismiss();
}

void WorkProgress::setStage(const QString& text) {
  stage_ = text;
  if (card_) card_->setStage(text);
}

void WorkProgress::setFraction(double fraction) {
  // Kept as given; the card limits it to 0 to 1, so 1.2 draws a full bar.
  fraction_ = fraction;
  if (card_) card_->setFraction(fraction);
}

void WorkProgress::park() {
  showTimer_.stop();
  if (!layer_) return;
  closing_ = true;
  layer_->dismiss();
  // Reset so that a card shown later can ask for a cancel again. Clearing both pointers lets
  // resume see at once that no card is up.
  closing_ = false;
  layer_ = nullptr;
  card_ = nullptr;
}

void WorkProgress::resume() {
  // A wait that is already running is not restarted, so repeated calls do not put the card off.
  if (!layer_ && !showTimer_.isActive()) showTimer_.start();
}

void WorkProgress::showNow() {
  showTimer_.stop();
  // Once a cancel was asked for, the card does not come back, even after resume. over_ is null if
  // its widget has been destroyed.
  if (layer_ || cancelAsked_ || !over_) return;
  auto* card = new WorkProgressCard(container_, title_);
  card->setStage(stage_);
  card->setFraction(fraction_);
  card_ = card;
  layer_ = new DialogLayer(container_, over_, card, kWorkProgressSize);
  // Shared by the button and the layer's finished signal. A click sets cancelAsked_ first and then
  // dismisses the layer, so a finished signal that follows emits nothing more.
  const auto askCancel = [this] {
    if (closing_ || cancelAsked_) return;
    cancelAsked_ = true;
    emit cancelRequested();
  };
  connect(card->cancelButton(), &QPushButton::clicked, this, [this, askCancel] {
    askCancel();
    if (layer_) layer_->dismiss();
  });
  connect(layer_, &ModalLayer::finished, this, askCancel);
}

}  // namespace nolvex
