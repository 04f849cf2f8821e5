#pragma once
// One 30 × 30 swatch of the background picker: a small painted icon in a bordered box, in the
// accent colour while selected.

#include <QAbstractButton>

#include "widgets/share/CardBackgroundChoices.h"

namespace nolvex {

class Container;

class CardBackgroundSwatch final : public QAbstractButton {
  Q_OBJECT

 public:
  CardBackgroundSwatch(Container& container, CardSwatch swatch, QWidget* parent = nullptr);

  CardSwatch swatch() const { return swatch_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  CardSwatch swatch_;
  bool selected_ = false;
};

}  // namespace nolvex
