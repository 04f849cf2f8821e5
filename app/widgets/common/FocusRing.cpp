#include "widgets/common/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/shell/InputMode.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AccessibleDecoration.h"

namespace nolvex {

namespace {

constexpr const char* kNoFocusRing = "nolvexNoFocusRing";
constexpr double kRingWidth = 2;
constexpr double kRingRadius = 6;

}  // namespace

// The ring itself: a child laid over the ringed control, which paints after it, lets every
// pointer event through and is no control of its own for assistive technology.
class FocusRingFace final : public QWidget {
 public:
  FocusRingFace(Container& container, QWidget* over) : QWidget(over), container_(container) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    markAsDecoration(*this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(container_.read(themeColorsProvider).state().accent),
                        kRingWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2,
                                                -kRingWidth / 2);
    const double radius = std::min(kRingRadius, ring.height() / 2);
    painter.drawRoundedRect(ring, radius, radius);
  }

 private:
  Container& container_;
};

FocusRing::FocusRing(Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  connect(qApp, &QApplication::focusChanged, this, [this] { follow(); });
  container_.listen(inputKindProvider, this, [this](InputKind) { follow(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    if (face_) face_->update();
  });
}

void FocusRing::exclude(QWidget& widget) {
  widget.setProperty(kNoFocusRing, true);
}

void FocusRing::follow() {
  QWidget* focus = QApplication::focusWidget();
  const bool shown = focus && !focus->isWindow() && !focus->property(kNoFocusRing).toBool() &&
                     container_.read(inputKindProvider) == InputKind::Keyboard;
  if (target_ && target_ != focus) target_->removeEventFilter(this);
  if (!shown) {
    target_ = nullptr;
    if (face_) face_->hide();
    return;
  }
  if (target_ != focus) {
    target_ = focus;
    focus->installEventFilter(this);
  }
  // The face goes with a control that is deleted; a new one is made for the next.
  if (!face_) face_ = new FocusRingFace(container_, focus);
  if (face_->parentWidget() != focus) face_->setParent(focus);
  face_->setGeometry(focus->rect());
  face_->raise();
  face_->show();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  // The ringed control grew, shrank or took new children over its face.
  if (watched == target_ && face_ &&
      (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
    face_->setGeometry(target_->rect());
    face_->raise();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace nolvex
