/*
 * Keeps a copy of the latest frame and paints it whenever Qt asks, so a resize or uncovering needs
 * no new frame. Beside that, it filters the events of its top-level window, because minimising is
 * reported to that window and not to a child widget.
 */
#include "audio/MpvVideoSurface.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace nolvex::plugins {

MpvVideoSurface::MpvVideoSurface(std::function<void()> onMinimised, QWidget* parent)
    : QWidget(parent), onMinimised_(std::move(onMinimised)) {
  setObjectName(QStringLiteral("MpvVideoSurface"));
  // Qt leaves the background uncleared with this attribute, so paintEvent has to fill the whole
  // widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Taps and drags belong to whatever lies over the picture.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MpvVideoSurface::showFrame(const QImage& frame) {
  frame_ = frame;
  update();
}

void MpvVideoSurface::showEvent(QShowEvent*) {
  QWidget* top = window();
  // A widget can be shown again under another window; the filter then moves along, so one window
  // is watched at a time.
  if (top == watchedWindow_) return;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = top;
  watchedWindow_->installEventFilter(this);
}

bool MpvVideoSurface::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange &&
      watchedWindow_->isMinimized() && onMinimised_) {
    onMinimised_();
  }
  return QWidget::eventFilter(watched, event);
}

void MpvVideoSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (frame_.isNull() || width() <= 0 || height() <= 0) return;
  // Cover the widget: scale by the larger ratio and crop the middle.
  const double scale =
      std::max(static_cast<double>(width()) / frame_.width(),
               static_cast<double>(height()) / frame_.height());
  // A 1920x1080 frame in a 400x400 widget gives ratios 0.208 and 0.370; with 0.370 the source is
  // 1080x1080, starting at x = 420.
  const QSizeF source(width() / scale, height() / scale);
  painter.drawImage(QRectF(rect()), frame_,
                    QRectF(QPointF((frame_.width() - source.width()) / 2,
                                   (frame_.height() - source.height()) / 2),
                           source));
}

}  // namespace nolvex::plugins
