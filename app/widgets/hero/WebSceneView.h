#pragma once
// The picture of a web scene key: the bytes the process holds for it, or what the web scene store
// answers, decoded and scaled into the box; nothing until a picture decodes.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>

namespace nolvex {

// Picture bytes by web scene key for the whole process, empty at start.
QHash<QString, QByteArray>& _sceneBytes();
// Drops the key's bytes.
void forgetWebSceneBytes(const QString& key);

class WebSceneImage final : public QWidget {
  Q_OBJECT

 public:
  WebSceneImage(const QString& key, Qt::AspectRatioMode fit, QWidget* parent = nullptr);

  const QString& key() const { return key_; }
  // A new key starts a read; the old picture stays until the new one decodes.
  void setKey(const QString& key);
  // Changes only the scaling; no read.
  void setFit(Qt::AspectRatioMode fit);
  // The decoded picture; null while none has decoded.
  const QImage& picture() const { return picture_; }
  // Reads started so far (one at start and one per new key).
  int reads() const { return reads_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void read();

  QString key_;
  Qt::AspectRatioMode fit_;
  QImage picture_;
  int reads_ = 0;
};

}  // namespace nolvex
