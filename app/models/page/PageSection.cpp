#include "models/page/PageSection.h"

#include <array>

#include "core/EnumNames.h"
#include "models/page/PageSectionLabel.h"

namespace nolvex {

namespace {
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
  if (!kSectionNames.has(storedName)) return std::nullopt;
  return kSectionNames.fromName(storedName);
}

std::optional<PageSection> forPlacement(PageBlockKind kind) {
  switch (kind) {
    case PageBlockKind::pageTitle:
      return PageSection::title;
    case PageBlockKind::pageNotes:
      return PageSection::description;
    case PageBlockKind::pageChecklist:
      return PageSection::checklist;
    case PageBlockKind::pageCanvas:
      return PageSection::canvas;
    case PageBlockKind::pageBoard:
      return PageSection::board;
    case PageBlockKind::pageVoice:
      return PageSection::voice;
    case PageBlockKind::pageAttachments:
      return PageSection::attachments;
    case PageBlockKind::heading:
    case PageBlockKind::subtitle:
    case PageBlockKind::text:
    case PageBlockKind::checklist:
    case PageBlockKind::links:
    case PageBlockKind::code:
    case PageBlockKind::table:
    case PageBlockKind::chart:
    case PageBlockKind::callout:
    case PageBlockKind::quote:
    case PageBlockKind::divider:
    case PageBlockKind::question:
    case PageBlockKind::spacer:
    case PageBlockKind::image:
    case PageBlockKind::bullets:
    case PageBlockKind::numbered:
    case PageBlockKind::chartLine:
    case PageBlockKind::chartPie:
    case PageBlockKind::progress:
    case PageBlockKind::signature:
    case PageBlockKind::signatureDrawn:
    case PageBlockKind::tableOfContents:
    case PageBlockKind::frame:
    case PageBlockKind::toggle:
    case PageBlockKind::button:
    case PageBlockKind::gallery:
    case PageBlockKind::file:
    case PageBlockKind::voiceClip:
    case PageBlockKind::synced:
    case PageBlockKind::equation:
    case PageBlockKind::embed:
    case PageBlockKind::profile:
    case PageBlockKind::stats:
    case PageBlockKind::countdown:
      break;
  }
  return std::nullopt;
}

}  // namespace PageSectionX

}  // namespace nolvex
