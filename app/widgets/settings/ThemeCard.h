#pragma once
// One theme pack as a card of the picker: a preview of its backdrop with its badges, then its
// name and tagline; the current pack wears the accent border and a check badge.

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
  void setCardWidth(int width);
  // "PHOTO", "LIVE" or nothing.
  QString badge() const;
  // Whether the background picture or still scene frame the card shows has arrived (always true
  // for a pack with neither).
  bool previewReady() const;
  QSize sizeHint() const override;

  static int cardHeight();

 signals:
  void previewArrived();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintPreview(QPainter& painter, const QRectF& box);
  QRectF previewBox() const;
  // Asks for the scene frame at the preview's present size.
  void requestScene();

  Container& container_;
  ThemePack pack_;
  int width_;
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
