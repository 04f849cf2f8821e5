/*
 * Translates a key combination into an X11 keycode and modifier mask, grabs it on the root window
 * and compares incoming key presses with the list of grabs. The grabs are made on Qt's own xcb
 * connection, so the presses arrive in Qt's event loop, where the native event filter sees them. A
 * combination is grabbed once per lock-key state, while matching leaves the lock bits out. The
 * filter is installed with the first successful registration and stays until destruction.
 */
#include "hotkeys/X11GlobalHotkeys.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace nolvex::plugins {
namespace {

// NumLock sits on Mod2 on practically every X11 keyboard map.
constexpr quint16 kNumLock = XCB_MOD_MASK_2;
constexpr quint16 kCapsLock = XCB_MOD_MASK_LOCK;
// The modifiers that make a combination; lock keys and mouse buttons in a press's state do not.
constexpr quint16 kCombinationModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
// The lock keys change the state of a press but not the meaning of the combination.
constexpr std::array<quint16, 4> kLockVariants{0, kNumLock, kCapsLock, kNumLock | kCapsLock};

// Letters, digits and function keys run in the same order in Qt and X11, so the offset carries
// over: Key_C is Key_A + 2 and gives XK_a + 2, which is XK_c. Other keys yield none and make the
// registration fail.
std::optional<xcb_keysym_t> keysymOf(Qt::Key key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return XK_a + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return XK_0 + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return XK_F1 + (key - Qt::Key_F1);
  if (key == Qt::Key_Space) return XK_space;
  return std::nullopt;
}

// Ctrl+Alt gives 4 | 8 = 12. A modifier added here must be added to kCombinationModifiers too, or
// its presses will not match.
quint16 modifierMask(Qt::KeyboardModifiers modifiers) {
  quint16 mask = 0;
  if (modifiers & Qt::ControlModifier) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & Qt::AltModifier) mask |= XCB_MOD_MASK_1;
  if (modifiers & Qt::ShiftModifier) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & Qt::MetaModifier) mask |= XCB_MOD_MASK_4;
  return mask;
}

// The iterator starts at the first screen, so the grabs belong to that screen's root window. The
// connection must not be null.
xcb_window_t rootWindow(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  return xcb_setup_roots_iterator(setup).data->root;
}

}  // namespace

X11GlobalHotkeys::X11GlobalHotkeys() = default;

X11GlobalHotkeys::~X11GlobalHotkeys() {
  unregisterAll();
  // The application object may already be gone, and then there is no filter to remove.
  if (filtering_ && QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

// Looked up at each use instead of being stored; null without a GUI application or on a platform
// other than xcb.
xcb_connection_t* X11GlobalHotkeys::connection() const {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

bool X11GlobalHotkeys::isAvailable() const {
  return connection() != nullptr;
}

bool X11GlobalHotkeys::registerHotkey(const QKeySequence& keys, std::function<void()> onPressed) {
  xcb_connection_t* xcb = connection();
  // A sequence of several strokes, such as Ctrl+K, Ctrl+C, has a count of 2 and is refused.
  if (!xcb || keys.count() != 1) return false;
  const std::optional<xcb_keysym_t> keysym = keysymOf(keys[0].key());
  if (!keysym) return false;
  std::unique_ptr<xcb_key_symbols_t, void (*)(xcb_key_symbols_t*)> symbols(
      xcb_key_symbols_alloc(xcb), xcb_key_symbols_free);
  if (!symbols) return false;
  // xcb allocates this list with malloc and ends it with XCB_NO_SYMBOL; the first keycode in it is
  // used.
  std::unique_ptr<xcb_keycode_t, void (*)(void*)> keycodes(
      xcb_key_symbols_get_keycode(symbols.get(), *keysym), std::free);
  if (!keycodes || *keycodes == XCB_NO_SYMBOL) return false;

  const Grab added{*keycodes, modifierMask(keys[0].keyboardModifiers()), std::move(onPressed)};
  if (!grab(added.keycode, added.modifiers)) {
    // Some lock variants may have been grabbed before another was refused, so the whole set is
    // released.
    ungrab(added);
    return false;
  }
  grabs_.append(added);
  if (!filtering_) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    filtering_ = true;
  }
  return true;
}

// The checked request waits for the server's answer, which shows whether the grab succeeded. The
// loop continues after a refusal, so on false the caller has to undo the variants that were taken.
bool X11GlobalHotkeys::grab(quint8 keycode, quint16 modifiers) {
  xcb_connection_t* xcb = connection();
  const xcb_window_t root = rootWindow(xcb);
  bool taken = true;
  for (quint16 lock : kLockVariants) {
    const xcb_void_cookie_t cookie = xcb_grab_key_checked(xcb, 1, root, modifiers | lock, keycode,
                                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Another program holding the combination answers with an access error.
    if (xcb_generic_error_t* error = xcb_request_check(xcb, cookie)) {
      std::free(error);
      taken = false;
    }
  }
  return taken;
}

void X11GlobalHotkeys::ungrab(const Grab& grab) {
  xcb_connection_t* xcb = connection();
  if (!xcb) return;
  const xcb_window_t root = rootWindow(xcb);
  for (quint16 lock : kLockVariants) {
    xcb_ungrab_key(xcb, grab.keycode, root, grab.modifiers | lock);
  }
  // The ungrab requests are merely buffered until this flush sends them.
  xcb_flush(xcb);
}

// The event filter stays installed; with an empty list it matches nothing.
void X11GlobalHotkeys::unregisterAll() {
  for (const Grab& grab : grabs_) ungrab(grab);
  grabs_.clear();
}

bool X11GlobalHotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events sent by a client's request and is not part of the type.
  if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
  const auto* press = static_cast<const xcb_key_press_event_t*>(message);
  // Ctrl+Alt with NumLock on arrives as 4 | 8 | 16 = 28; the mask leaves 12, the value stored in
  // the grab.
  const quint16 modifiers = press->state & kCombinationModifiers;
  for (const Grab& grab : grabs_) {
    if (grab.keycode == press->detail && grab.modifiers == modifiers) {
      // The handler may unregister everything: call a copy.
      const auto onPressed = grab.onPressed;
      onPressed();
      // True tells Qt that the event is dealt with, so it goes no further.
      return true;
    }
  }
  return false;
}

}  // namespace nolvex::plugins
