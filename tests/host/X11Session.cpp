/*
 * Talks to an X server through XCB in two independent ways. The window query opens a connection of
 * its own, walks the root's children, reads their properties and disconnects; the keyboard keeps
 * one connection for its lifetime and injects key events through XTEST. XCB allocates replies with
 * malloc, so they are held in pointers that call free. A display that cannot be reached gives an
 * empty list or a keyboard that ignores chords.
 */
#include "X11Session.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace nolvex::testing {
namespace {

QString textProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                     xcb_atom_t type) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, property, type, 0, 1024);
  // The length asked for counts four-byte units, so 1024 reads at most 4096 bytes and a longer
  // value is cut.
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &free);
  // A property the window does not have comes back with type None, and one of another type comes
  // back without its value; both read as an empty string.
  if (!reply || reply->type != type) return {};
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
}

// The 0 for only-if-exists makes the server create an unknown name, so None comes back only when
// the request itself fails.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
                            nullptr),
      &free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

QStringList shownWindows(const QString& display) {
  QStringList titles;
  xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
  if (xcb_connection_has_error(connection)) {
    // xcb_connect returns a connection object even on failure, and it still has to be released.
    xcb_disconnect(connection);
    return titles;
  }
  const xcb_atom_t netName = atomNamed(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr), &free);
  if (tree) {
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
          xcb_get_window_attributes_reply(
              connection, xcb_get_window_attributes(connection, children[i]), nullptr),
          &free);
      // The window may be destroyed after the tree was read, which leaves no reply here.
      if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
      const QString title = textProperty(connection, children[i], netName, utf8);
      // WM_CLASS holds the instance and the class, each ended by a null character, so "app\0App\0"
      // gives "app".
      const QString instance =
          textProperty(connection, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)
              .section(QChar(u'\0'), 0, 0);
      if (!title.isEmpty()) titles << title + QLatin1Char('|') + instance;
    }
  }
  xcb_disconnect(connection);
  return titles;
}

struct X11Keyboard::Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_key_symbols_t* symbols = nullptr;

  void send(uint8_t type, xcb_keysym_t keysym) {
    // The list of keycodes is allocated for the caller. Where several keys carry the symbol, the
    // first is used.
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    const xcb_keycode_t code = codes ? codes[0] : 0;
    std::free(codes);
    xcb_test_fake_input(xcb, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
};

X11Keyboard::X11Keyboard(const QString& display) : connection_(new Connection) {
  connection_->xcb = xcb_connect(display.toLatin1().constData(), nullptr);
  if (!xcb_connection_has_error(connection_->xcb)) {
    // The symbol table is made only on a working connection, so a null pointer here is what marks
    // the keyboard as not connected.
    connection_->symbols = xcb_key_symbols_alloc(connection_->xcb);
  }
}

X11Keyboard::~X11Keyboard() {
  // The symbol table was made on the connection, so it goes first.
  if (connection_->symbols) xcb_key_symbols_free(connection_->symbols);
  xcb_disconnect(connection_->xcb);
  delete connection_;
}

bool X11Keyboard::connected() const {
  return connection_->symbols != nullptr;
}

void X11Keyboard::chord(const std::vector<uint32_t>& keysyms) {
  if (!connected()) return;
  for (uint32_t sym : keysyms) connection_->send(XCB_KEY_PRESS, sym);
  // For Shift and a the events are Shift down, a down, a up, Shift up, so the modifier is held for
  // the whole key press.
  for (auto sym = keysyms.rbegin(); sym != keysyms.rend(); ++sym) {
    connection_->send(XCB_KEY_RELEASE, *sym);
  }
  // XCB buffers requests; without the flush the keys could stay unsent.
  xcb_flush(connection_->xcb);
}

void X11Keyboard::type(const QString& text) {
  // The key symbols of Latin letters, digits and the space are their character codes.
  for (const QChar ch : text) {
    // A capital is sent as its lower-case key with Shift held: "A" becomes Shift_L and 0x61.
    const auto key = static_cast<uint32_t>(ch.toLower().unicode());
    chord(ch.isUpper() ? std::vector<uint32_t>{XK_Shift_L, key} : std::vector<uint32_t>{key});
  }
}

}  // namespace nolvex::testing
