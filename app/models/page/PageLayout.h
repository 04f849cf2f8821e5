#pragma once
// Everything a page stores about its blocks and sections in one text: the top-level blocks and
// the page sections hidden on that page.

#include <QList>
#include <QSet>
#include <optional>

#include "core/Result.h"
#include "models/page/PageBlock.h"
#include "models/page/PageSection.h"

namespace nolvex {

struct PageLayoutChanges;

struct PageLayout {
  // The top-level blocks in page order.
  QList<PageBlock> blocks;
  // The hidden sections, in the order they were hidden, each at most once.
  QList<PageSection> hidden;

  // None or the empty text gives the empty layout; a JSON array is the block list; an object
  // holds "b" (blocks) and "h" (hidden section names, unknown names dropped); any other JSON
  // value gives the empty layout. Invalid JSON and a wrong type in a block are failures, so a
  // caller never rewrites a layout it could not read.
  static Result<PageLayout> decode(const std::optional<QString>& text);
  // The layout of already parsed JSON; a wrong type in a block is a failure.
  static Result<PageLayout> fromJson(const Json& json);
  // None when empty; a plain block array when nothing is hidden; else {"b": …, "h": …} with
  // the hidden names in declaration order.
  std::optional<QString> encode() const;

  PageLayout copyWith(const PageLayoutChanges& changes) const;

  bool shows(PageSection section) const { return !hidden.contains(section); }
  // A copy with that section's hidden state flipped; a newly hidden one goes last.
  PageLayout toggle(PageSection section) const;
  // A copy with nothing hidden.
  PageLayout full() const;
  // A copy with all eleven sections hidden.
  PageLayout focused() const;
  bool isFocused() const;

  // Every block at any depth, each top-level block followed by its descendants.
  QList<PageBlock> allBlocks() const;
  // The sections placed by some placement block at any depth.
  QSet<PageSection> placedSections() const;
  bool isPlaced(PageSection section) const;
};

struct PageLayoutChanges {
  std::optional<QList<PageBlock>> blocks;
  std::optional<QList<PageSection>> hidden;
};

}  // namespace nolvex
