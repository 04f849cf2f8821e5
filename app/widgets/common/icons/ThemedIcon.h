#pragma once
// An icon glyph drawn in the active pack's icon tint, or in its own colour when the pack has none.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QWidget>

#include "theme/ThemePack.h"

namespace nolvex {

class Container;

class ThemedIcon final : public QWidget {
  Q_OBJECT

 public:
  // icon is the glyph's ligature name in the bundled icon font ("settings", "palette", ...),
  // or the name of an icon it lacks that is drawn as lines (PathIcons.h).
  ThemedIcon(Container& container, QString icon, double size, QRgb color,
             QWidget* parent = nullptr);

  QRgb tint() const { return tint_; }
  QSize sizeHint() const override;

  static QRgb tintFor(const ThemePack& pack, QRgb own) { return pack.iconTint.value_or(own); }
  // Draws the glyph centred in rect at the size, in color.
  static void paintGlyph(QPainter& painter, const QRectF& rect, const QString& icon, double size,
                         const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  double size_;
  QRgb own_;
  QRgb tint_;
};

}  // namespace nolvex
