#pragma once
// What the everything-search matches beside tasks, kept between searches: the pins, the daily
// notes and the board cards, each with its lower-case text.

#include "data/tables/BoardItems.h"
#include "data/tables/DailyNotes.h"
#include "data/tables/Pins.h"
#include "state/search/KeptTexts.h"

namespace nolvex {

class AppDatabase;

class NotesCorpus {
 public:
  explicit NotesCorpus(AppDatabase& db);

  KeptTexts<Pin>& pins() { return pins_; }
  KeptTexts<DailyNote>& dailyNotes() { return dailyNotes_; }
  KeptTexts<BoardItem>& cards() { return cards_; }

 private:
  KeptTexts<Pin> pins_;
  KeptTexts<DailyNote> dailyNotes_;
  KeptTexts<BoardItem> cards_;
};

}  // namespace nolvex
