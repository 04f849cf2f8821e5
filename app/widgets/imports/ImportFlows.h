#pragma once
// What the user starts to bring work in from files: a calendar, the planner's own JSON export or
// other note tools' Markdown and CSV files, and forgetting an imported calendar. Each asks for
// its files, confirms where it replaces or removes work, and says how it went in the snack bar
// of the view that started it while that view is still there. Each flow that takes `finished`
// runs it once when it has ended, whichever way it ended, so a button can ignore taps until then.

#include <QString>
#include <functional>

class QWidget;

namespace nolvex {

class Container;

// Picks one ".ics" file and imports its events under the file's name.
void importCalendar(Container& container, QWidget* view, std::function<void()> finished = {});
// Asks, then moves every live task imported from that calendar file to the trash as one step.
void forgetCalendar(Container& container, QWidget* view, const QString& source);
// Picks one ".json" export, asks, then creates or updates its tasks as one step.
void importJsonBackup(Container& container, QWidget* view, std::function<void()> finished = {});
// Picks any number of Markdown, text and CSV files and imports them as one step.
void importFromAnotherApp(Container& container, QWidget* view,
                          std::function<void()> finished = {});

}  // namespace nolvex
