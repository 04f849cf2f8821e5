#pragma once
// The user's video scene drawn to cover its box through the shared scene player: black before
// the first frame, paused (not closed) when the layer goes.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace nolvex {

class AmbientScenePlayer;
class Container;
class MediaSession;

class AmbientVideoLayer final : public QWidget {
  Q_OBJECT

 public:
  AmbientVideoLayer(Container& container, QString path, bool muted, QWidget* parent);
  ~AmbientVideoLayer() override;

  // A new path opens that file on the same player; a new muted flag only sets the volume.
  void setScene(const QString& path, bool muted);

  const std::shared_ptr<MediaSession>& output() const { return output_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void takeOutput(std::shared_ptr<MediaSession> output);
  // After the current frame, the layer's output becomes the shared video of the scene.
  void publishAfterFrame();

  QPointer<Container> container_;
  std::shared_ptr<AmbientScenePlayer> scene_;
  std::shared_ptr<MediaSession> output_;
  QWidget* surface_ = nullptr;
  QString path_;
  bool muted_ = true;
};

}  // namespace nolvex
