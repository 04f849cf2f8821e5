#pragma once
// The kinds of page blocks and what the rest of the code asks of a kind by name: its stored name,
// label, icon and picker group (each kind is described in PageBlockDescriptor.cpp).

#include <QString>
#include <array>
#include <optional>

namespace nolvex {

enum class PageBlockKind {
  heading,
  subtitle,
  text,
  checklist,
  links,
  code,
  table,
  chart,
  callout,
  quote,
  divider,
  question,
  spacer,
  image,
  bullets,
  numbered,
  chartLine,
  chartPie,
  progress,
  signature,
  signatureDrawn,
  tableOfContents,
  pageTitle,
  pageNotes,
  pageChecklist,
  pageCanvas,
  pageBoard,
  pageVoice,
  pageAttachments,
  frame,
  toggle,
  button,
  gallery,
  file,
  voiceClip,
  synced,
  equation,
  embed,
  profile,
  stats,
  countdown,
};

// The sections in which the add-block pickers list the kinds, in picker order.
enum class PageBlockGroup { write, show, sign, page };

namespace PageBlockKindX {

// A new kind goes last, so that stored kinds keep their places, and this count follows it.
inline constexpr int kindCount = 41;
static_assert(static_cast<int>(PageBlockKind::countdown) + 1 == kindCount);

// Every kind in declaration order.
const std::array<PageBlockKind, kindCount>& all();

// The stored name, e.g. "chartLine".
QString name(PageBlockKind kind);
// The kind of a stored name (case-sensitive); an unknown name or none reads as heading.
PageBlockKind parse(const std::optional<QString>& storedName);
// What views, pickers and tool replies show for the kind, e.g. "Line chart".
QString label(PageBlockKind kind);
// The glyph that stands for the kind in the bundled icon font, e.g. "show_chart".
QString icon(PageBlockKind kind);
PageBlockGroup group(PageBlockKind kind);
// Chart kinds hold bars and may draw them from a table block.
bool isChart(PageBlockKind kind);
// Placement kinds mark where one of the inspector's page sections sits among the blocks.
bool isPlacement(PageBlockKind kind);
// "PageBlockKind.<name>", the printed form of a kind.
QString describe(PageBlockKind kind);

}  // namespace PageBlockKindX

namespace PageBlockGroupX {
QString name(PageBlockGroup group);
// "PageBlockGroup.<name>", the printed form of a group.
QString describe(PageBlockGroup group);
}  // namespace PageBlockGroupX

}  // namespace nolvex
