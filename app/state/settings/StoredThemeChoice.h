#pragma once
// The chosen theme pack kept in the app-wide settings row (theme_pack_id of "singleton").

#include <memory>
#include <optional>

#include "data/AppDatabase.h"
#include "data/DatabaseWatch.h"
#include "theme/ThemeChoiceStore.h"

namespace nolvex {

class StoredThemeChoice final : public ThemeChoiceStore {
 public:
  explicit StoredThemeChoice(std::shared_ptr<AppDatabase> database);

  std::optional<QString> themePackId() const override { return id_; }
  // A failed write is reported and leaves the choice as it was.
  void setThemePackId(std::optional<QString> id) override;

 private:
  void adopt(std::optional<QString> id);

  std::shared_ptr<AppDatabase> database_;
  std::optional<QString> id_;
  DatabaseWatch watch_;
};

}  // namespace nolvex
