#pragma once
// Requests of the shell for sheets that other areas own (quick capture, the palette and its
// sheets): the home screen's shortcuts, the tray and the hotkey ask here, and the area that
// builds a sheet connects to its signal and opens it.

#include "core/cells/Cells.h"

namespace nolvex {

class ShellRequests final : public Notifier {
  Q_OBJECT

 signals:
  void quickCaptureRequested();
  void focusTemplatesRequested();
  void dayPlanRequested();
  void commandPaletteRequested();
  void linkGraphRequested();
  void shortcutSheetRequested();
};

extern const NotifierCell<ShellRequests> shellRequestsProvider;

// Asks for quick capture unless the update gate is up (the gate allows no new work).
void requestQuickCapture(Container& container);

}  // namespace nolvex
