/*
 * Reads and writes a page's blocks together with its hidden sections, and derives changed copies
 * and section queries from them. Stored text has two shapes, a plain block array or an object that
 * also names hidden sections, and readLayout accepts both for decode and fromJson. The changing
 * methods go through copyWith and leave the original as it was.
 */
#include "models/page/PageLayout.h"

#include "core/JsonRead.h"
#include "models/page/PageBlockReading.h"

namespace nolvex {

namespace {

QList<PageSection> readHidden(const Json* value) {
  QList<PageSection> hidden;
  for (const QString& name : textEntries(value)) {
    const auto section = PageSectionX::fromName(name);
    // Skipping repeats keeps each section in the list at most once.
    if (section && !hidden.contains(*section)) hidden.append(*section);
  }
  return hidden;
}

PageLayout readLayout(const Json& json) {
  PageLayout layout;
  if (json.is_array()) {
    layout.blocks = readPageBlockArray(json);
  } else if (json.is_object()) {
    const Json* blocks = jsonMember(json, "b");
    // A "b" that is not an array gives no blocks, while the hidden sections are still read.
    if (blocks && blocks->is_array()) layout.blocks = readPageBlockArray(*blocks);
    layout.hidden = readHidden(jsonMember(json, "h"));
  }
  return layout;
}

}  // namespace

Result<PageLayout> PageLayout::decode(const std::optional<QString>& text) {
  return decodeStoredJson<PageLayout>(text, readLayout);
}

Result<PageLayout> PageLayout::fromJson(const Json& json) {
  return catchJsonTypeErrors<PageLayout>([&] { return readLayout(json); });
}

std::optional<QString> PageLayout::encode() const {
  if (blocks.isEmpty() && hidden.isEmpty()) return std::nullopt;
  if (hidden.isEmpty()) return dumpJson(pageBlocksToJson(blocks));
  Json names = Json::array();
  // Walking all sections instead of the hidden list writes them in declaration order, so the order
  // in which they were hidden does not survive saving.
  for (PageSection section : PageSectionX::all()) {
    if (hidden.contains(section)) names.push_back(toUtf8(PageSectionX::name(section)));
  }
  return dumpJson(Json{{"b", pageBlocksToJson(blocks)}, {"h", std::move(names)}});
}

PageLayout PageLayout::copyWith(const PageLayoutChanges& changes) const {
  // An unset change keeps the current value, but an empty list counts as set and clears it, which
  // is how full() works.
  return {changes.blocks.value_or(blocks), changes.hidden.value_or(hidden)};
}

PageLayout PageLayout::toggle(PageSection section) const {
  QList<PageSection> flipped = hidden;
  // removeAll() returns how many it removed, so 0 means the section was visible and must now be
  // hidden.
  if (!flipped.removeAll(section)) flipped.append(section);
  return copyWith({.hidden = flipped});
}

PageLayout PageLayout::full() const {
  return copyWith({.hidden = QList<PageSection>()});
}

PageLayout PageLayout::focused() const {
  const auto& all = PageSectionX::all();
  return copyWith({.hidden = QList<PageSection>(all.begin(), all.end())});
}

// Goes by membership, so the order of the hidden list does not matter.
bool PageLayout::isFocused() const {
  for (PageSection section : PageSectionX::all()) {
    if (!hidden.contains(section)) return false;
  }
  return true;
}

QList<PageBlock> PageLayout::allBlocks() const {
  QList<PageBlock> all;
  for (const PageBlock& block : blocks) all.append(block.descendants());
  return all;
}

// Several blocks placing the same section count once, and whether the section is hidden plays no
// part.
QSet<PageSection> PageLayout::placedSections() const {
  QSet<PageSection> placed;
  for (const PageBlock& block : allBlocks()) {
    if (const auto section = PageSectionX::forPlacement(block.kind)) placed.insert(*section);
  }
  return placed;
}

// Walks the whole block tree on each call; to ask about many sections, call placedSections() once
// and keep the set.
bool PageLayout::isPlaced(PageSection section) const {
  return placedSections().contains(section);
}

}  // namespace nolvex
