#pragma once
// Shows one theme pack picture from wherever it lives: covering the view for assets and files, at
// its own size and centred for online pictures; nothing when it cannot be had.

#include <QImage>
#include <QWidget>
#include <optional>

#include "theme/ThemeImageSource.h"
#include "theme/ThemePack.h"

namespace nolvex {

class Container;

class ThemeImage final : public QWidget {
  Q_OBJECT

 public:
  // Throws std::logic_error for a reference with none of its places set.
  ThemeImage(Container& container, const ThemeImageRef& ref, std::optional<int> decodeWidth,
             QWidget* parent = nullptr);

  const QImage& image() const { return image_; }

 signals:
  void loaded();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ThemeImageSource source_;
  QImage image_;
};

}  // namespace nolvex
