#pragma once
// The one owner of the stored dashboard layout: it alone decodes the stored text and writes it,
// so that every writer changes the layout as stored and none writes back one it never read.

#include <functional>
#include <optional>

#include "core/Result.h"
#include "data/tables/AppStats.h"
#include "models/dashboard/HeroLayout.h"

namespace nolvex {

class Container;
class SettingsStore;

// Derives the layout to store from the stored one; none: nothing to store.
using HeroLayoutEdit = std::function<std::optional<HeroLayout>(const HeroLayout& stored)>;

class DashboardLayout {
 public:
  explicit DashboardLayout(SettingsStore& settings);
  // Over the settings of the container's repository.
  static DashboardLayout of(Container& container);

  // The layout the row holds: the defaults without a row, for empty text and for unreadable text.
  static HeroLayout decode(const std::optional<AppStat>& row);

  // Stores the edit of the stored layout; nothing when the edit gives none or the same text. An
  // edit of some tiles is refused, and nothing stored, when the stored text cannot be read: made
  // against the defaults shown in its place it would replace the user's whole arrangement.
  Status change(const HeroLayoutEdit& edit);
  // As change, for an edit that lays out every tile again (tidying up): over unreadable text it
  // starts from the defaults the dashboard shows.
  Status rearrange(const HeroLayoutEdit& edit);
  // Every tile hidden and unplaced, waiting in the dock.
  Status reset();

 private:
  Status apply(const HeroLayoutEdit& edit, bool overUnreadable);

  SettingsStore& settings_;
};

}  // namespace nolvex
