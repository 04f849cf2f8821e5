/*
 * Keeps one card per recent alert in step with the notification service. A notice from the service
 * runs rebuild, which drops and makes cards by alert id and then calls place to stack them and fit
 * the overlay into the parent's corner. A resize of the parent calls place alone. A card's
 * appearance value drives both its sideways slide and the strength of the shadow painted under it.
 */
#include "widgets/common/AlertOverlay.h"

#include <QEvent>
#include <QPainter>

#include "core/cells/Container.h"
#include "state/notifications/NotificationService.h"
#include "state/shell/Selection.h"
#include "theme/ColorMath.h"
#include "widgets/common/AlertCard.h"

namespace nolvex {
namespace {

constexpr int kShadowLayers = 6;

}  // namespace

// parent must not be null, since the event filter goes onto it at once. The closing rebuild shows
// alerts that were there before listening began.
AlertOverlay::AlertOverlay(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("AlertOverlay"));
  parent->installEventFilter(this);
  container_.listen(notificationServiceProvider, this, [this](NotificationService&) { rebuild(); });
  rebuild();
}

QList<AlertCard*> AlertOverlay::cards() const {
  QList<AlertCard*> out;
  for (const QString& id : order_) {
    auto it = cards_.find(id);
    // A QPointer turns null once its card is destroyed, so such an entry is passed over.
    if (it != cards_.end() && it->second) out << it->second.data();
  }
  return out;
}

void AlertOverlay::rebuild() {
  const QList<AppAlert>& alerts = container_.read(notificationServiceProvider).alerts();
  QStringList shown;
  // With 5 alerts this starts at index 2; with 2 the difference is -1 and is raised to 0.
  for (qsizetype i = std::max<qsizetype>(0, alerts.size() - kShown); i < alerts.size(); ++i) {
    shown << alerts[i].id;
  }
  // A card may be asking for its own removal: it goes once its click has returned.
  for (auto it = cards_.begin(); it != cards_.end();) {
    if (shown.contains(it->first)) {
      ++it;
      continue;
    }
    if (it->second) {
      it->second->hide();
      it->second->deleteLater();
    }
    it = cards_.erase(it);
  }
  for (const QString& id : shown) {
    // An id that stays on screen keeps its card, and with it how far the card has appeared.
    if (!cards_.count(id)) cards_[id] = makeCard(id);
  }
  // Must be set before place, which reaches the cards through order_: the map is sorted by id, not
  // by age.
  order_ = shown;
  place();
}

// alertId must be in the service's list, because alert is dereferenced below; rebuild passes ids
// it has just read there.
AlertCard* AlertOverlay::makeCard(const QString& alertId) {
  auto& service = container_.read(notificationServiceProvider);
  const AppAlert* alert = nullptr;
  for (const AppAlert& candidate : service.alerts()) {
    if (candidate.id == alertId) alert = &candidate;
  }
  auto dismiss = [this, alertId] {
    container_.read(notificationServiceProvider).dismissAlert(alertId);
  };
  std::function<void()> open;
  if (alert->blockId) {
    open = [this, dismiss, blockId = *alert->blockId] {
      container_.read(selectionProvider).selectOnly(blockId);
      dismiss();
    };
  }
  auto* card = new AlertCard(container_, *alert, dismiss, open, this);
  connect(card, &AlertCard::appearanceChanged, this, [this] {
    place();
    update();
  });
  card->show();
  return card;
}

// Stacks the cards downwards: heights of 60 and 80 give tops of 18 and 88 and an overlay 186 high.
void AlertOverlay::place() {
  const QList<AlertCard*> shown = cards();
  setVisible(!shown.isEmpty());
  if (shown.isEmpty() || !parentWidget()) return;
  int height = kMargin;
  QList<int> tops;
  for (AlertCard* card : shown) {
    if (!tops.isEmpty()) height += kGap;
    tops << height;
    height += card->heightForWidth(AlertCard::kWidth);
  }
  height += kMargin;
  const int width = AlertCard::kWidth + 2 * kMargin;
  const QSize outer = parentWidget()->size();
  setGeometry(outer.width() - width, outer.height() - height, width, height);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    AlertCard* card = shown[i];
    // Slides in from a quarter of its width to the right.
    const int slide = qRound((1.0 - card->appearance()) * AlertCard::kWidth / 4.0);
    card->setGeometry(kMargin + slide, tops[i], AlertCard::kWidth,
                      card->heightForWidth(AlertCard::kWidth));
  }
  raise();
}

bool AlertOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void AlertOverlay::paintEvent(QPaintEvent*) {
  // A soft shadow under each card, tinted with its colour.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (AlertCard* card : cards()) {
    const QRectF box = QRectF(card->geometry()).translated(0, 4);
    // Drawn from the widest layer inwards, so the overlaps darken towards the card: at full
    // appearance layer 6 has an alpha of about 0.008, layer 1 has 0.05.
    for (int layer = kShadowLayers; layer >= 1; --layer) {
      const double alpha = 0.05 * card->appearance() * (kShadowLayers - layer + 1) / kShadowLayers;
      painter.setBrush(withAlphaF(card->cardColor(), alpha));
      painter.drawRoundedRect(box.adjusted(-layer * 2, -layer, layer * 2, layer * 2),
                              14 + layer * 2, 14 + layer * 2);
    }
  }
}

}  // namespace nolvex
