#pragma once
// The row of seven background swatches under which a caption names the current background;
// it shows the background it is given and reports a choice through its callback.

#include <QWidget>
#include <functional>

#include "widgets/share/CardBackground.h"

class QLabel;

namespace nolvex {

class Container;
class CardBackgroundSwatch;

class CardBackgroundPicker final : public QWidget {
  Q_OBJECT

 public:
  CardBackgroundPicker(Container& container, CardBackground current,
                       std::function<void(const CardBackground&)> onChange,
                       QWidget* parent = nullptr);

  // Shows another current background (after the owner took a choice).
  void setCurrent(const CardBackground& current);
  const CardBackground& current() const { return current_; }
  QString caption() const;
  QList<CardBackgroundSwatch*> swatches() const { return swatches_; }

 private:
  void choose(int place);
  void pickPhoto();
  void refresh();

  Container& container_;
  CardBackground current_;
  std::function<void(const CardBackground&)> onChange_;
  QList<CardBackgroundSwatch*> swatches_;
  QLabel* caption_;
};

}  // namespace nolvex
