#pragma once
// Watches every key and pointer event of the application and records the kind of input in use.

#include <QObject>

namespace nolvex {

class Container;

// Installed once on the application; it observes events and never consumes them.
class InputModeScope final : public QObject {
  Q_OBJECT

 public:
  explicit InputModeScope(Container& container, QObject* parent = nullptr);
  ~InputModeScope() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Container& container_;
};

}  // namespace nolvex
