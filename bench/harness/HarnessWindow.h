#pragma once
// What the harnesses share: a planner at a fixed moment in a given folder, offline, and the
// window they open their sheets and dialogs over (a timeline on the theme's background).

#include <QDateTime>
#include <QString>

class QWidget;

namespace nolvex {

class Container;

// Fixes the clock at now, keeps the planner's files under root and fetches no remote themes.
void useHarnessPlanner(Container& container, const QString& root, const QDateTime& now);

QWidget* timelineWindow(Container& container, const QString& title);

}  // namespace nolvex
