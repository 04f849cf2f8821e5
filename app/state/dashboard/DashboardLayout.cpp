/*
 * Reads and changes the dashboard layout kept as text in the app-wide settings row. An edit passes
 * through apply, which reads the row, decodes its text, calls the edit and writes the result back.
 * change and rearrange differ only in how they treat text that cannot be read.
 */
#include "state/dashboard/DashboardLayout.h"

#include "core/cells/Cells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

std::optional<QString> storedText(const std::optional<AppStat>& row) {
  return row ? row->heroLayoutJson : std::nullopt;
}

}  // namespace

DashboardLayout::DashboardLayout(SettingsStore& settings) : settings_(settings) {}

DashboardLayout DashboardLayout::of(Container& container) {
  return DashboardLayout(container.read(taskRepositoryProvider)->settings());
}

HeroLayout DashboardLayout::decode(const std::optional<AppStat>& row) {
  return HeroLayout::resolve(storedText(row));
}

Status DashboardLayout::change(const HeroLayoutEdit& edit) {
  return apply(edit, false);
}

Status DashboardLayout::rearrange(const HeroLayoutEdit& edit) {
  return apply(edit, true);
}

Status DashboardLayout::reset() {
  return settings_.resetHeroLayout();
}

Status DashboardLayout::apply(const HeroLayoutEdit& edit, bool overUnreadable) {
  const Result<std::optional<AppStat>> row = settings_.appStats();
  // A failed read stops here, so it is not taken for a row without text.
  if (!row) return Status::failure(row.error());
  const std::optional<QString> text = storedText(*row);
  std::optional<HeroLayout> stored = HeroLayout::readable(text);
  if (!stored) {
    if (!overUnreadable) {
      return Status::failure(QStringLiteral("the stored dashboard layout cannot be read"));
    }
    stored = HeroLayout::defaults();
  }
  const std::optional<HeroLayout> changed = edit(*stored);
  // Without stored text nothing is compared, so an edit that changes nothing is still written the
  // first time.
  if (!changed || (text && changed->encode() == *text)) return Status::success();
  return settings_.setHeroLayout(*changed);
}

}  // namespace nolvex
