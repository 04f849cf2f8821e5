#pragma once
// The command palette's 28 fixed commands, in the order the palette lists them.

#include <QString>
#include <vector>

namespace nolvex {

enum class PaletteCommand {
  NewTask, NewNote, NewCollection, SpeakTask, PlanToday, FocusSession, Suggestions, JumpToToday,
  ZoomIn, ZoomOut, Undo, Redo, ClearSelection, KeyboardShortcuts, Rewards, Recap, KnowledgeGraph,
  Trash, SavedSelections, ExportJson, ExportCsv, ExportMarkdown, ExportCalendar, ImportCalendar,
  ImportNotes, TakeTour, PlayGame, Settings
};

struct PaletteCommandEntry {
  PaletteCommand command;
  QString label;
  QString hint;      // empty: no second line
  QString icon;      // symbol name
  bool accent;       // icon in the accent colour
};

const std::vector<PaletteCommandEntry>& paletteCommands();

}  // namespace nolvex
