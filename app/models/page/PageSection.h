#pragma once
// The eleven sections the task inspector draws for every page, and the kinds that place them.

#include <QString>
#include <array>
#include <optional>

#include "models/page/PageBlockKind.h"

namespace nolvex {

enum class PageSection {
  title,
  properties,
  description,
  checklist,
  subtasks,
  comments,
  canvas,
  board,
  voice,
  attachments,
  utilities,
};

namespace PageSectionX {

inline constexpr int sectionCount = 11;

// Every section in declaration order.
const std::array<PageSection, sectionCount>& all();
QString name(PageSection section);
// The section of an exact stored name, or nothing.
std::optional<PageSection> fromName(const QString& storedName);
// The section a placement kind places; every other kind places nothing.
std::optional<PageSection> forPlacement(PageBlockKind kind);

}  // namespace PageSectionX

}  // namespace nolvex
