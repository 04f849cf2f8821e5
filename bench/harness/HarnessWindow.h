#pragma once
// The window the harnesses open their sheets and dialogs over: a timeline on the theme's
// background.

#include <QString>

class QWidget;

namespace nolvex {

class Container;

QWidget* timelineWindow(Container& container, const QString& title);

}  // namespace nolvex
