#pragma once
// The chosen theme pack kept in the app-wide settings row (theme_pack_id of "singleton"), read and
// written through the repository's settings store.

#include <memory>
#include <optional>

#include "data/DatabaseWatch.h"
#include "theme/ThemeChoiceStore.h"

namespace nolvex {

class TaskRepository;

class StoredThemeChoice final : public ThemeChoiceStore {
 public:
  explicit StoredThemeChoice(std::shared_ptr<TaskRepository> repository);

  std::optional<QString> themePackId() const override { return id_; }
  // A failed write is reported and leaves the choice as it was.
  void setThemePackId(std::optional<QString> id) override;

 private:
  void adopt(std::optional<QString> id);

  std::shared_ptr<TaskRepository> repository_;
  std::optional<QString> id_;
  DatabaseWatch watch_;
};

}  // namespace nolvex
