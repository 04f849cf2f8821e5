/*
 * Holds the tour's wording and order as one constant table, where a stop's position in the array
 * is its place in the tour.
 */
#include "widgets/onboarding/TourStops.h"

namespace nolvex {

// The table is built on the first call, which C++ makes safe across threads, and lives until the
// program ends, so callers may keep the reference. Entries follow the field order of TourStop. The
// array's size is fixed: one entry too many does not compile, but one too few compiles and leaves
// a blank stop at the end. The first and last stops have no target and so get a centred card.
const std::array<TourStop, kTourStopCount>& tourStops() {
  static const std::array<TourStop, kTourStopCount> stops{
      TourStop{"Your life, on one line", "Plan it, live it, look back on it.", TourDemo::hello,
               {}, std::nullopt},
      TourStop{"Drag to make a block", "A meeting, a run, a whole project.", TourDemo::create,
               {"Drag on the timeline", "+ Block"}, TourTarget::Timeline},
      TourStop{"Move it. Stretch it.", "Plans change; blocks move with them.", TourDemo::resize,
               {"Drag the middle", "Drag an edge", "Ctrl+Z"}, TourTarget::Timeline},
      TourStop{"Open one, get a page", "Notes, lists, sketches, pictures.", TourDemo::page,
               {"Click a block", "[[link]]"}, TourTarget::Timeline},
      TourStop{"Zoom an hour to a year", "Scroll to travel, pinch to zoom.", TourDemo::zoom,
               {"Scroll", "Ctrl + scroll", "Pinch"}, TourTarget::Timeline},
      TourStop{"Tools that follow you", "Cut, split, lanes, pins, undo.", TourDemo::tools,
               {"Pick a tool", "Click a block"}, TourTarget::Toolbar},
      TourStop{"Focus up here", "Timer, streaks and any widget you like.", TourDemo::top,
               {"Start the timer", "Open the dock"}, TourTarget::Widgets},
      TourStop{"Find anything", "Every page and every command.", TourDemo::search, {"Ctrl+K"},
               TourTarget::Search},
      TourStop{"Make it yours", "Scenes, sounds, fonts. Motion when you want it.",
               TourDemo::themes, {"Themes", "Live wallpaper", "Rain, lo-fi, forest"},
               TourTarget::Settings},
      TourStop{"Ready", "Everything stays on this device.", TourDemo::done,
               {"F1 all shortcuts", "Ctrl+K search", "Bubble Pop for a break"}, std::nullopt},
  };
  return stops;
}

}  // namespace nolvex
