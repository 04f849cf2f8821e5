#pragma once
// What a test sees and does on a virtual X display: the windows shown on it, and keys pressed
// through the X test extension as a keyboard would press them.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace nolvex::testing {

// The mapped top-level windows on the display, as "<title>|<class instance>".
QStringList shownWindows(const QString& display);

// A keyboard on the display, pressing what it is told in the window that has the input focus.
class X11Keyboard {
 public:
  explicit X11Keyboard(const QString& display);
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  bool connected() const;
  // Keys by their X key symbols (X11/keysym.h), pressed in order and let go in reverse.
  void chord(const std::vector<uint32_t>& keysyms);
  // Letters, digits and spaces, shifted where they are capitals.
  void type(const QString& text);

 private:
  struct Connection;
  Connection* connection_;
};

}  // namespace nolvex::testing
