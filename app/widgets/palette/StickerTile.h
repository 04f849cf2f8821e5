#pragma once
// One square of the sticker sheet: the sticker's picture, animated, fitted inside the square;
// an empty square when the picture cannot be decoded. Its tool-tip is the sticker's name.

#include <QWidget>

#include "theme/TarpinColors.h"

class QMovie;

namespace nolvex {

class StickerTile final : public QWidget {
  Q_OBJECT

 public:
  StickerTile(const QString& file, const QString& name, const TarpinColors& colors,
              QWidget* parent = nullptr);

  const QString& file() const { return file_; }
  const QString& name() const { return name_; }
  // Whether a tap reaches the sheet; off while a pick is being handled.
  void setInteractive(bool interactive);
  bool isInteractive() const { return interactive_; }
  // Whether the picture could be decoded (its first frame, at least).
  bool hasPicture() const;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString file_;
  QString name_;
  TarpinColors colors_;
  QMovie* movie_;
  bool interactive_ = true;
  bool hovered_ = false;
};

}  // namespace nolvex
