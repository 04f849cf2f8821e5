#pragma once
// The card every quick sheet is drawn in: raised fill, border, a soft shadow below, corner
// radius 14, its content clipped to that shape.

#include <QWidget>

#include "theme/TarpinColors.h"

namespace nolvex {

class Container;

class PaletteShell final : public QWidget {
  Q_OBJECT

 public:
  PaletteShell(Container& container, QWidget* sheet, QWidget* parent);

  QWidget* sheet() const { return sheet_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* sheet_;
  TarpinColors colors_;
};

}  // namespace nolvex
