#pragma once
// Blips once for every key press that changes text in the focused text field, anywhere in the
// application, while it is installed; it never takes a key from anyone.

#include <QObject>

class QKeyEvent;

namespace nolvex {

class Container;

class GlobalTypingBlips final : public QObject {
  Q_OBJECT

 public:
  // Installs itself on the application; removed again when it goes away.
  GlobalTypingBlips(Container& container, QObject* parent);
  ~GlobalTypingBlips() override;

  // Whether the key press changes text: not a repeat, no shortcut chord (Ctrl, Alt or Meta held),
  // and Backspace, Delete or a key that carries a character.
  static bool changesText(const QKeyEvent& event);
  // Whether the application's focused widget takes text input and is not read-only.
  static bool focusTakesText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Container& container_;
};

}  // namespace nolvex
