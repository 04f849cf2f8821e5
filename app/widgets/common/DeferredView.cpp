/*
 * Waits for a deferred part to load and shows a progress ring, a retry button or the built content
 * meanwhile. fetch stores the outcome in ready_ or error_, and showState picks the page from those
 * two alone. openDeferred does the same waiting for a single action, without a view of its own.
 */
#include "widgets/common/DeferredView.h"

#include <QPainter>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"

namespace nolvex {

namespace {

constexpr int kRingSize = 22;
constexpr int kRingStroke = 2;
constexpr int kRingStepMs = 50;

// A small turning arc in the centre of its area.
class ProgressRing final : public QWidget {
 public:
  explicit ProgressRing(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, [this] {
      // Twelve steps of 30 degrees at 50 ms each make a full turn in 600 ms.
      angle_ = (angle_ + 30) % 360;
      update();
    });
    timer_->start(kRingStepMs);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), kRingStroke));
    // Smaller by one stroke, so that the ring's outer edge measures kRingSize.
    const QRectF ring(0, 0, kRingSize - kRingStroke, kRingSize - kRingStroke);
    painter.translate(rect().center() - ring.center());
    painter.drawArc(ring, -angle_ * 16, 270 * 16);
  }

 private:
  QTimer* timer_;
  int angle_ = 0;
};

}  // namespace

DeferredView::DeferredView(Container& container, const DeferredPart& part, Builder builder,
                           QWidget* parent)
    : QWidget(parent),
      loads_(container.read(deferredLoadsProvider)),
      part_(part),
      builder_(std::move(builder)),
      ready_(loads_->isLoaded(part)),
      stack_(new QStackedLayout(this)),
      progress_(new ProgressRing(this)) {
  auto* retryBox = new QWidget(this);
  auto* retryLayout = new QVBoxLayout(retryBox);
  auto* button = new QToolButton(retryBox);
  button->setObjectName(QStringLiteral("deferredRetry"));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  button->setText(QStringLiteral("Couldn't load this. Try again"));
  button->setAutoRaise(true);
  retryLayout->addWidget(button, 0, Qt::AlignCenter);
  connect(button, &QToolButton::clicked, this, &DeferredView::retry);
  retry_ = retryBox;
  stack_->addWidget(progress_);
  stack_->addWidget(retry_);
  // Comes after both pages are on the stack, since the outcome goes through showState. A part that
  // is already loaded skips the fetch.
  if (!ready_) fetch();
  showState();
}

void DeferredView::retry() {
  // Cleared first, so the ring replaces the retry button while the new load runs.
  error_.reset();
  showState();
  fetch();
}

void DeferredView::fetch() {
  // The view may be destroyed before the load ends; self is then null and the outcome is dropped.
  QPointer<DeferredView> self(this);
  loads_->load(part_)->onFinished([self](const Status& status) {
    if (!self) return;
    if (status) {
      self->ready_ = true;
    } else {
      self->error_ = status.error();
    }
    self->showState();
  });
}

void DeferredView::showState() {
  if (ready_) {
    // The builder runs once, when the part is first ready; later calls show the same widget.
    if (!content_) {
      content_ = builder_(this);
      stack_->addWidget(content_);
    }
    stack_->setCurrentWidget(content_);
  } else {
    stack_->setCurrentWidget(error_ ? retry_ : progress_);
  }
}

void openDeferred(Container& container, QWidget* context, const DeferredPart& part,
                  std::function<void()> action, std::function<void(const QString&)> onFailed) {
  auto loads = container.read(deferredLoadsProvider);
  // The action runs only if context still exists when the load ends, so a null context means it
  // does not run. A failure is reported either way, provided onFailed is set.
  QPointer<QWidget> guard(context);
  loads->load(part)->onFinished([=](const Status& status) {
    if (!status) {
      if (onFailed) onFailed(status.error());
      return;
    }
    if (guard) action();
  });
}

}  // namespace nolvex
