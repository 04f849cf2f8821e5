#pragma once
// What a user can see change after an action: a sheet, popover or menu opened over the window, a
// file dialog asked for, the window's picture changed, a stored row written.

#include <QImage>
#include <QRect>
#include <QSet>
#include <QString>

class QObject;
class QWidget;

namespace nolvex::testing {

struct ScreenState {
  QImage picture;        // the window as drawn
  QSet<QObject*> layers;  // what lies open over the window: sheets, popovers, menus, windows
  int fileDialogs = 0;
  int writes = 0;
};

enum class Shows {
  Layer,       // a sheet, popover or menu opens
  FileDialog,  // a file dialog is asked for
  Screen,      // a pane, a cell or a row on screen changes
  Stored,      // a stored row is written (and the screen shows it)
};

// The layers over the main window: its children besides its content, and other shown windows.
QSet<QObject*> layersOver(QWidget& window);

// Whether the change from before to after is of that kind; with why not, for the message.
bool showsChange(const ScreenState& before, const ScreenState& after, Shows shows, QString* why);

QString nameOf(Shows shows);

}  // namespace nolvex::testing
