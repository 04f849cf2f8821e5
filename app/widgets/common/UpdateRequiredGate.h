#pragma once
// The full-window gate shown while this build is no longer allowed; it swallows every input.

#include <QWidget>

namespace nolvex {

class Container;

class UpdateRequiredGate final : public QWidget {
  Q_OBJECT

 public:
  explicit UpdateRequiredGate(Container& container, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void apply(bool required);

  Container& container_;
};

}  // namespace nolvex
