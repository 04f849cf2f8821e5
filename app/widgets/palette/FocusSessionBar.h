#pragma once
// The strip that draws a focus template's session to scale: work rounds in the accent colour,
// breaks between them in the second accent colour.

#include <QWidget>

#include "models/palette/FocusTemplate.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class FocusSessionBar final : public QWidget {
  Q_OBJECT

 public:
  FocusSessionBar(FocusTemplate shape, const TarpinColors& colors, QWidget* parent = nullptr);

  const FocusTemplate& shape() const { return shape_; }
  void setShape(const FocusTemplate& shape);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FocusTemplate shape_;
  TarpinColors colors_;
};

}  // namespace nolvex
