#pragma once
// The dialog in which the user picks up to four finished tasks to feature on the recap card;
// its rows re-sort after every change so that the picked ones stand first.

#include <QWidget>
#include <functional>
#include <optional>

#include "models/share/HighlightPick.h"

class QVBoxLayout;

namespace nolvex {

class Container;

class HighlightPickerDialog final : public QWidget {
  Q_OBJECT

 public:
  HighlightPickerDialog(Container& container, std::vector<TaskBlock> choices,
                        const QStringList& initial, QWidget* parent = nullptr);

  const HighlightPick& pick() const { return pick_; }
  // Taps the row of that task as the user would.
  void tapRow(const QString& id);
  // The rows' task ids in their shown order, and whether each row takes taps.
  QStringList rowIds() const;
  bool isRowEnabled(const QString& id) const { return pick_.canToggle(id); }

 signals:
  void done(const QStringList& picked);
  void cancelled();

 private:
  void rebuild();

  Container& container_;
  HighlightPick pick_;
  QVBoxLayout* rows_;
};

// Opens the picker over the window of `over`; answers the picked ids on "Done" (an empty list
// too), nothing when cancelled or closed.
void askForHighlights(Container& container, QWidget* over, std::vector<TaskBlock> choices,
                      const QStringList& initial,
                      std::function<void(std::optional<QStringList>)> answer);

}  // namespace nolvex
