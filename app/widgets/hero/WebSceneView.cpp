/*
 * Shows a scene picture found by key, first from the bytes held in the process and otherwise
 * through an asynchronous store read. Both paths end in the same step, which decodes and repaints.
 */
#include "widgets/hero/WebSceneView.h"

#include <QFutureWatcher>
#include <QPainter>
#include <optional>

#include "utils/scenes/WebSceneStore.h"

namespace nolvex {

QHash<QString, QByteArray>& _sceneBytes() {
  static QHash<QString, QByteArray> bytes;
  return bytes;
}

void forgetWebSceneBytes(const QString& key) {
  _sceneBytes().remove(key);
}

WebSceneImage::WebSceneImage(const QString& key, Qt::AspectRatioMode fit, QWidget* parent)
    : QWidget(parent), key_(key), fit_(fit) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  read();
}

void WebSceneImage::setKey(const QString& key) {
  if (key == key_) return;
  key_ = key;
  read();
}

void WebSceneImage::setFit(Qt::AspectRatioMode fit) {
  if (fit == fit_) return;
  fit_ = fit;
  update();
}

void WebSceneImage::read() {
  ++reads_;
  const QString key = key_;
  const auto show = [this, key](const std::optional<QByteArray>& bytes) {
    // A slow answer for an earlier key is dropped here. Missing or undecodable bytes leave the
    // previous picture standing.
    if (key != key_ || !bytes) return;
    const QImage decoded = QImage::fromData(*bytes);
    if (decoded.isNull()) return;
    picture_ = decoded;
    update();
  };
  if (_sceneBytes().contains(key)) {
    show(_sceneBytes().value(key));
    return;
  }
  auto* watcher = new QFutureWatcher<std::optional<WebSceneBytes>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [watcher, show] {
    watcher->deleteLater();
    show(watcher->result());
  });
  // The future is set after the connection, so its finished signal cannot be missed.
  watcher->setFuture(webSceneGet(key));
}

void WebSceneImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // In a 100 × 100 box, a 400 × 200 picture becomes 100 × 50 at y = 25 when kept inside, or 200 ×
  // 100 at x = −50 when expanding, with the overhang clipped.
  const QSize scaled = picture_.size().scaled(size(), fit_);
  const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                     scaled);
  painter.setClipRect(rect());
  painter.drawImage(target, picture_);
}

}  // namespace nolvex
