#pragma once
// The openers of the smart view, saved selections and trash dialogs: each shows its dialog over the
// window of `over` (above any dialog already open there) and returns at once.

class QWidget;

namespace nolvex {

class Container;
class DialogLayer;

DialogLayer* showSmartViewDialog(Container& container, QWidget* over);
DialogLayer* showSavedSelectionsDialog(Container& container, QWidget* over);
DialogLayer* showTrashDialog(Container& container, QWidget* over);

}  // namespace nolvex
