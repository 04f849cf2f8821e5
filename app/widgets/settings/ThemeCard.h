#pragma once
// One theme pack as a card of the picker: a preview of its backdrop with its badges, then its
// whole name and tagline, wrapped; the current pack wears the accent border and a check
// badge.

#include <QAbstractButton>
#include <QImage>
#include <optional>

#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"
#include "widgets/settings/AppearanceControls.h"

namespace nolvex {

class Container;

class ThemeCard final : public QAbstractButton {
  Q_OBJECT

 public:
  ThemeCard(Container& container, ThemePack pack, int width, bool current,
            QWidget* parent = nullptr);

  const ThemePack& pack() const { return pack_; }
  bool current() const { return current_; }
  void setCurrent(bool current);
  // The grid's cell for the card: a row is as tall as its tallest card.
  void setCardSize(QSize size);
  // "PHOTO", "LIVE" or nothing.
  QString badge() const;
  // Whether the background picture or still scene frame the card shows has arrived (always true
  // for a pack with neither).
  bool previewReady() const;
  QSize sizeHint() const override;
  // The height that shows the whole tagline at that width.
  int heightForWidth(int width) const override;

 signals:
  void previewArrived();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintPreview(QPainter& painter, const QRectF& box);
  QRectF previewBox() const;
  // The width the name may take on a card that wide (a light pack's sun beside it).
  double nameRoom(int width) const;
  // Asks for the scene frame at the preview's present size.
  void requestScene();

  Container& container_;
  ThemePack pack_;
  QSize size_;
  bool current_;
  bool wantsPicture_;
  bool wantsScene_;
  std::optional<QImage> picture_;
  std::optional<QImage> scene_;
  QSize sceneSize_;
  TarpinColors colors_;
  SelectionFade fade_;
};

}  // namespace nolvex
