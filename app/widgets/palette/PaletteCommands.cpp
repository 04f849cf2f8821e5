/*
 * Holds the command palette's contents as one constant table, with no behaviour attached. A row
 * pairs a PaletteCommand value with the texts and icon to show for it, so whoever reads the table
 * acts on the enum value and not on the label. Shortcuts named in the hints are display text only;
 * changing one here does not rebind a key.
 */
#include "widgets/palette/PaletteCommands.h"

namespace nolvex {

// The table is built on the first call and then lives until the program ends, so callers may keep
// the reference or pointers to its entries. C++ makes this first initialisation safe across
// threads, and the vector is const, so it does not change afterwards.
const std::vector<PaletteCommandEntry>& paletteCommands() {
  using C = PaletteCommand;
  // Values are matched to the struct's fields by position: command, label, hint, icon, accent.
  // Label, hint and icon are all strings, so swapping two of them still compiles.
  static const std::vector<PaletteCommandEntry> commands{
      {C::NewTask, "New task…", "Ctrl+N · type a time in plain language", "add_circle_outline", true},
      {C::NewNote, "New note…", "Ctrl+Shift+N · unscheduled page (no time required)", "note_add", false},
      {C::NewCollection, "New collection…", "A table of your own — books, clients, applications", "table_rows", false},
      {C::SpeakTask, "Speak a task…", "Records what you say and creates a task from it", "mic", true},
      {C::PlanToday, "Plan today…", "Ctrl+P", "wb_twilight", false},
      {C::FocusSession, "Start a focus session…", "Ctrl+F · sprints and breaks, laid out for you", "local_fire_department", true},
      {C::Suggestions, "Suggestions…", "Reorder today by energy · revisit long-lapsed tasks", "science", false},
      {C::JumpToToday, "Jump to today", "T", "today", false},
      {C::ZoomIn, "Zoom in", "Ctrl+=", "zoom_in", false},
      {C::ZoomOut, "Zoom out", "Ctrl+-", "zoom_out", false},
      {C::Undo, "Undo", "Ctrl+Z", "undo", false},
      {C::Redo, "Redo", "Ctrl+Shift+Z", "redo", false},
      {C::ClearSelection, "Clear selection", "Esc", "deselect", false},
      {C::KeyboardShortcuts, "Keyboard shortcuts", "F1", "keyboard", false},
      {C::Rewards, "Rewards", "Spend earned points on something you decided", "card_giftcard", false},
      {C::Recap, "Recap", "A shareable card — streak, consistency, best moment", "auto_awesome", false},
      {C::KnowledgeGraph, "Knowledge graph", "Ctrl+G · map of linked notes, tags, and orphans", "hub", false},
      {C::Trash, "Trash", "Put back something you deleted", "delete_outline", false},
      {C::SavedSelections, "Saved selections", "A reusable named group of blocks, frozen or smart", "bookmark_border", false},
      {C::ExportJson, "Export everything as JSON", "", "download", false},
      {C::ExportCsv, "Export everything as CSV", "", "table_view", false},
      {C::ExportMarkdown, "Export everything as Markdown", "Opens in Obsidian, Logseq, anything", "description", false},
      {C::ExportCalendar, "Export as calendar", "An .ics file for Google, Outlook, Apple", "event_note", false},
      {C::ImportCalendar, "Import calendar", "An .ics file from Google, Outlook, Apple", "event_available", false},
      {C::ImportNotes, "Import notes from another app", "Markdown and CSV — a Notion, Obsidian or Bear export", "drive_folder_upload", false},
      {C::TakeTour, "Take the tour", "A quick walk through Nolvex", "school", false},
      {C::PlayGame, "Play a game", "Bubble Pop (ASMR) or Dodge Work", "videogame_asset", false},
      {C::Settings, "Settings", "", "settings_suggest", false},
  };
  return commands;
}

}  // namespace nolvex
