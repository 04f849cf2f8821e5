/*
 * Maps page sections to their stored names and display labels, and block kinds to the section they
 * place. Both text tables follow the declaration order of PageSection, so a new section needs an
 * entry at the same position in each.
 */
#include "models/page/PageSection.h"

#include <array>

#include "core/EnumNames.h"
#include "models/page/PageBlockDescriptor.h"
#include "models/page/PageSectionLabel.h"

namespace nolvex {

namespace {
// Saved layouts hold these names; after renaming one, layouts that hide it under the old name
// would show that section again.
constexpr EnumNames<PageSection, PageSectionX::sectionCount> kSectionNames{
    {"title", "properties", "description", "checklist", "subtasks", "comments", "canvas", "board",
     "voice", "attachments", "utilities"},
    PageSection::title};
constexpr std::array<const char*, PageSectionX::sectionCount> kSectionLabels{
    "Title",  "Properties", "Notes",      "Checklist", "Sub-tasks",  "Comments",
    "Canvas", "Board",      "Voice note", "Files",     "Logged time"};
}  // namespace

namespace PageSectionX {

const std::array<PageSection, sectionCount>& all() {
  static constexpr auto sections = kSectionNames.values();
  return sections;
}

QString name(PageSection section) {
  return kSectionNames.nameOf(section);
}

QString label(PageSection section) {
  return QString::fromLatin1(kSectionLabels.at(static_cast<size_t>(section)));
}

std::optional<PageSection> fromName(const QString& storedName) {
  // Without this check an unknown name would fall back to title, and a layout listing it would
  // hide the title section.
  if (!kSectionNames.has(storedName)) return std::nullopt;
  return kSectionNames.fromName(storedName);
}

std::optional<PageSection> forPlacement(PageBlockKind kind) {
  return PageBlockDescriptors::of(kind).places;
}

}  // namespace PageSectionX

}  // namespace nolvex
