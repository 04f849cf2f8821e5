#pragma once
// The tiles of the ambient dialog's backdrop strip and its two wallpaper pills: painted buttons
// that show a choice and report a tap.

#include <QAbstractButton>
#include <QImage>
#include <QString>
#include <QVariantAnimation>
#include <vector>

#include "theme/AmbientScene.h"
#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"

namespace nolvex {

class Container;

// A rounded strip tile with the selected border; subclasses paint the face.
class StripTile : public QAbstractButton {
  Q_OBJECT

 public:
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

 protected:
  StripTile(const TarpinColors& colors, QSize face, QWidget* parent);
  // The face's rectangle inside the widget.
  QRectF faceRect() const;
  virtual void paintFace(QPainter& painter, const QRectF& face) = 0;
  void paintEvent(QPaintEvent* event) override;
  // A small white caption on a dark band at the face's bottom centre.
  static void paintCaption(QPainter& painter, const QRectF& face, const QString& text,
                           double shade);

  TarpinColors colors_;
  QSize face_;
  bool selected_ = false;
};

// The theme pack's wallpaper: its gradient and picture, captioned "Theme".
class ThemeBackdropTile final : public StripTile {
  Q_OBJECT

 public:
  ThemeBackdropTile(Container& container, const ThemePack& pack, const TarpinColors& colors,
                    QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override;

 private:
  std::vector<QRgb> gradient_;
  QWidget* image_ = nullptr;
};

// The classic liquid-marble backdrop, captioned "Liquid".
class NoneTile final : public StripTile {
  Q_OBJECT

 public:
  NoneTile(const TarpinColors& colors, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override;
};

// One of the user's scenes: its picture (or a film icon for a web video), a play mark on
// videos, and the remove button over the top-right corner.
class SceneTile final : public StripTile {
  Q_OBJECT

 public:
  SceneTile(const AmbientScene& scene, const TarpinColors& colors, QWidget* parent = nullptr);
  QSize sizeHint() const override;

  const AmbientScene& scene() const { return scene_; }
  QAbstractButton* removeButton() const { return remove_; }
  // The decoded picture; null when there is none (a missing file, a web scene, no thumbnail).
  const QImage& picture() const { return picture_; }
  // The web picture view of a web photo scene; none otherwise.
  QWidget* webImage() const { return webImage_; }
  // A web video scene shows a film icon in place of a picture.
  bool showsFilmIcon() const;

 signals:
  void removeRequested(const AmbientScene& scene);

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override;

 private:
  AmbientScene scene_;
  QImage picture_;
  QWidget* webImage_ = nullptr;
  QAbstractButton* remove_;
};

// "Add a photo" or "Add a video": a bordered tile with its icon.
class AddTile final : public StripTile {
  Q_OBJECT

 public:
  AddTile(const QString& icon, const QString& tooltip, const TarpinColors& colors,
          QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override;

 private:
  QString icon_;
};

// One of the two wallpaper choices; its accent tint eases in and out.
class ModePill final : public QAbstractButton {
  Q_OBJECT

 public:
  ModePill(const QString& icon, const QString& label, const TarpinColors& colors,
           QWidget* parent = nullptr);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  TarpinColors colors_;
  bool selected_ = false;
  double tint_ = 0;
  QVariantAnimation change_;
};

}  // namespace nolvex
