#pragma once
// System-wide hotkeys on X11: the key is grabbed on the root window through xcb (also with
// NumLock and CapsLock on) and its presses are read by a native event filter. Unavailable on
// Wayland or without a display.

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QList>
#include <functional>

#include "platform/GlobalHotkeys.h"

struct xcb_connection_t;

namespace nolvex::plugins {

class X11GlobalHotkeys final : public GlobalHotkeys, public QAbstractNativeEventFilter {
 public:
  X11GlobalHotkeys();
  ~X11GlobalHotkeys() override;

  bool isAvailable() const override;
  bool registerHotkey(const QKeySequence& keys, std::function<void()> onPressed) override;
  void unregisterAll() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Grab {
    quint8 keycode;
    quint16 modifiers;
    std::function<void()> onPressed;
  };

  xcb_connection_t* connection() const;
  bool grab(quint8 keycode, quint16 modifiers);
  void ungrab(const Grab& grab);

  QList<Grab> grabs_;
  bool filtering_ = false;
};

}  // namespace nolvex::plugins
