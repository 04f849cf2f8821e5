#pragma once
// What each kind of page block is, described once: its stored name, label, icon, picker group and
// every rule the models hold per kind. The views, the PDF writer and the agent text keep their
// own per-kind tables beside this one, each a switch over every kind.

#include <optional>

#include "models/page/PageBlockKind.h"
#include "models/page/PageSection.h"

namespace nolvex {

// What a blank block of the kind holds, so that its editor opens on something to type into.
enum class BlankContent { nothing, oneLine, oneCheck, oneBar };

// When a block of the kind counts as empty: by its content as a whole, never (it shows
// something however it is filled), or by the one field that makes it.
enum class EmptyWhen { noContent, never, noPicture, noTarget, noSource, noTitle };

// What a shared page leaves behind of a block of the kind: files on this machine (a picture, the
// linked files, any link that is not a web address when the page comes from outside) and what
// the person who filled it in answered, ticked or signed.
enum class SharedCleaning { none, picture, fileLinks, webLinkOnly, answers, ticks, ink };

struct PageBlockDescriptor {
  PageBlockKind kind;
  // The stored name, e.g. "chartLine".
  const char* name;
  // What views, pickers and tool replies show, e.g. "Line chart".
  const char* label;
  // The glyph's name in the bundled icon font.
  const char* icon;
  PageBlockGroup group;
  // Holds bars and may draw them from a table block.
  bool chart = false;
  // The inspector section a placement kind stands for among the blocks.
  std::optional<PageSection> places = std::nullopt;
  // Whether the block's title may name its page where pages are listed.
  bool headline = false;
  BlankContent blank = BlankContent::nothing;
  EmptyWhen empty = EmptyWhen::noContent;
  SharedCleaning shared = SharedCleaning::none;
  // The words the slash menu finds the kind by, separated by '|'; empty: the menu never offers it.
  const char* slashWords = "";
  // The kind's place, counting from 1, in the list of kinds an agent may add; 0: agents may not.
  int agentRank = 0;
};

namespace PageBlockDescriptors {

// The kind's row.
const PageBlockDescriptor& of(PageBlockKind kind);

}  // namespace PageBlockDescriptors

}  // namespace nolvex
