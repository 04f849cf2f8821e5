/*
 * Shows one shared player session on a surface that fills the layer, and puts that session in
 * ambientVideoControllerProvider for others to read. The constructor and setScene get a session
 * from the player, takeOutput rebuilds the surface for it, and publishAfterFrame fills the cell on
 * a later turn of the event loop. The destructor hides the scene at once but empties the cell
 * later.
 */
#include "widgets/hero/AmbientVideoLayer.h"

#include <QPainter>
#include <QTimer>

#include "core/cells/Container.h"
#include "platform/MediaPlayer.h"
#include "state/media/AmbientScenePlayer.h"
#include "state/media/MediaCells.h"

namespace nolvex {

AmbientVideoLayer::AmbientVideoLayer(Container& container, QString path, bool muted,
                                     QWidget* parent)
    : QWidget(parent),
      container_(&container),
      scene_(container.read(ambientScenePlayerProvider)),
      path_(std::move(path)),
      muted_(muted) {
  setObjectName(QStringLiteral("AmbientVideoLayer"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  takeOutput(scene_->show(path_, muted_));
  publishAfterFrame();
}

AmbientVideoLayer::~AmbientVideoLayer() {
  scene_->hide();
  if (!container_ || !output_) return;
  // After the frame, and only while the cell still holds this layer's output: a layer that
  // came meanwhile keeps its own.
  QPointer<Container> container = container_;
  // Holding the session here keeps it alive until the comparison, so a new session cannot turn up
  // at the same address and be cleared by mistake.
  std::shared_ptr<MediaSession> own = output_;
  QTimer::singleShot(0, container.data(), [container, own] {
    if (!container) return;
    if (container->read(ambientVideoControllerProvider) == own) {
      container->set(ambientVideoControllerProvider, std::shared_ptr<MediaSession>());
    }
  });
}

void AmbientVideoLayer::setScene(const QString& path, bool muted) {
  if (path == path_ && muted == muted_) return;
  path_ = path;
  muted_ = muted;
  std::shared_ptr<MediaSession> output = scene_->open(path_, muted_);
  // Getting the same session back keeps the surface and the published cell as they are.
  if (output != output_) {
    takeOutput(std::move(output));
    publishAfterFrame();
  }
}

void AmbientVideoLayer::takeOutput(std::shared_ptr<MediaSession> output) {
  // The old surface goes before output_ lets go of the session that made it.
  delete surface_;
  surface_ = nullptr;
  output_ = std::move(output);
  if (!output_) return;
  surface_ = output_->createVideoSurface(this);
  surface_->setGeometry(rect());
  surface_->show();
}

void AmbientVideoLayer::publishAfterFrame() {
  // The layer is the timer's context, so a layer deleted first publishes nothing. output_ is read
  // when the timer fires, so the newest session wins.
  QTimer::singleShot(0, this, [this] {
    if (container_ && output_) container_->set(ambientVideoControllerProvider, output_);
  });
}

void AmbientVideoLayer::resizeEvent(QResizeEvent*) {
  if (surface_) surface_->setGeometry(rect());
}

void AmbientVideoLayer::paintEvent(QPaintEvent*) {
  // Under the picture, and all there is while the video cannot be played.
  QPainter(this).fillRect(rect(), Qt::black);
}

}  // namespace nolvex
