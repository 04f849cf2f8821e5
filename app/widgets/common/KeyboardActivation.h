#pragma once
// Enter presses the focused button, as Space already does: every control reached with Tab can
// be used from the keyboard alone.

#include <QObject>

namespace nolvex {

class KeyboardActivation final : public QObject {
  Q_OBJECT

 public:
  // Installs itself on the application.
  explicit KeyboardActivation(QObject* parent = nullptr);
  ~KeyboardActivation() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nolvex
