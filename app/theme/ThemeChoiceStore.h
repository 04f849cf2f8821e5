#pragma once
// Where the chosen theme pack id is kept: the app-wide settings row, reached through this small
// interface so the appearance code does not depend on the database.

#include <QString>
#include <optional>

#include "core/cells/Notifier.h"

namespace nolvex {

class ThemeChoiceStore : public Notifier {
 public:
  // The stored pack id; none means the built-in default pack.
  virtual std::optional<QString> themePackId() const = 0;
  // Stores the choice (none clears it) and emits changed() when it differs.
  virtual void setThemePackId(std::optional<QString> id) = 0;
};

// Keeps the choice in memory for the process (the stand-in until the settings row is bound).
class MemoryThemeChoiceStore final : public ThemeChoiceStore {
 public:
  explicit MemoryThemeChoiceStore(std::optional<QString> initial = std::nullopt)
      : id_(std::move(initial)) {}

  std::optional<QString> themePackId() const override { return id_; }
  void setThemePackId(std::optional<QString> id) override {
    if (id == id_) return;
    id_ = std::move(id);
    emit changed();
  }

 private:
  std::optional<QString> id_;
};

}  // namespace nolvex
