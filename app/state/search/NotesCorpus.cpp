/*
 * Sets up the three kept tables, giving each a reader for its rows and a function for its
 * lower-case text. The readers hold the database by reference, so it must outlive the corpus.
 */
#include "state/search/NotesCorpus.h"

#include "data/AppDatabase.h"

namespace nolvex {

NotesCorpus::NotesCorpus(AppDatabase& db)
    : pins_(
          db, QStringLiteral("pins"), [&db] { return db.getAllPins(); },
          [](const Pin& pin) { return pin.body.toLower(); }),
      dailyNotes_(
          db, QStringLiteral("daily_notes"), [&db] { return db.getAllDailyNotes(); },
          [](const DailyNote& note) {
            // The space stops words from running together; the checklist is searched as stored,
            // unparsed.
            return (note.description + u' ' + note.checklistJson).toLower();
          }),
      cards_(
          db, QStringLiteral("board_items"),
          [&db] { return db.getBoardItems({.allBoards = true}); },
          [](const BoardItem& card) { return (card.label + u' ' + card.content).toLower(); }) {}

}  // namespace nolvex
