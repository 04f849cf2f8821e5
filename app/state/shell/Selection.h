#pragma once
// The selected tasks (an ordered set of ids) and SelectionNotifier, its only writer.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

class SelectionState {
 public:
  SelectionState() = default;
  // Keeps the first occurrence of each id, in order.
  explicit SelectionState(const QStringList& ids);

  const QStringList& ids() const { return ids_; }
  bool isSingle() const { return ids_.size() == 1; }
  bool isMulti() const { return ids_.size() > 1; }
  bool hasSelection() const { return !ids_.isEmpty(); }
  std::optional<QString> soleId() const;
  bool isSelected(const QString& id) const { return ids_.contains(id); }

  friend bool operator==(const SelectionState&, const SelectionState&) = default;

 private:
  QStringList ids_;
};

class SelectionNotifier final : public StateNotifier<SelectionState> {
 public:
  SelectionNotifier() : StateNotifier<SelectionState>(SelectionState()) {}

  // Each publishes a new state, even when it equals the old one (views may rely on the signal).
  SelectionState selectOnly(const QString& id);
  SelectionState selectMany(const QStringList& ids);
  SelectionState addMany(const QStringList& ids);
  void toggle(const QString& id);
  void removeIfPresent(const QStringList& ids);
  // Publishes nothing when the selection is already empty.
  void clear();
};

extern const NotifierCell<SelectionNotifier> selectionProvider;

}  // namespace nolvex
