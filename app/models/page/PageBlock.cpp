/*
 * Makes changed copies of a block and decides whether a block still counts as empty. The emptiness
 * rule is picked by the kind's descriptor row, so a kind changes its rule in that table and not
 * here.
 */
#include "models/page/PageBlock.h"

#include "models/page/PageBlockDescriptor.h"

namespace nolvex {

namespace {

// An unset change keeps the field, while a set but empty value, such as an empty list, overwrites
// it.
template <class T>
void replaceIfSet(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}

bool isBlank(const QString& text) {
  return text.trimmed().isEmpty();
}

}  // namespace

// Each member of PageBlockChanges needs its line here; a field added there without one would be
// silently ignored. The kind has no member, so it carries over from this block.
PageBlock PageBlock::copyWith(const PageBlockChanges& changes) const {
  PageBlock copy = *this;
  replaceIfSet(copy.id, changes.id);
  replaceIfSet(copy.title, changes.title);
  replaceIfSet(copy.body, changes.body);
  replaceIfSet(copy.links, changes.links);
  replaceIfSet(copy.checks, changes.checks);
  replaceIfSet(copy.cells, changes.cells);
  replaceIfSet(copy.bars, changes.bars);
  replaceIfSet(copy.hidden, changes.hidden);
  replaceIfSet(copy.children, changes.children);
  replaceIfSet(copy.frame, changes.frame);
  replaceIfSet(copy.image, changes.image);
  replaceIfSet(copy.totals, changes.totals);
  replaceIfSet(copy.question, changes.question);
  replaceIfSet(copy.sourceId, changes.sourceId);
  replaceIfSet(copy.space, changes.space);
  replaceIfSet(copy.grow, changes.grow);
  replaceIfSet(copy.expanded, changes.expanded);
  return copy;
}

bool PageBlock::isEmpty() const {
  // The single-field rules return at once, whatever the other fields hold; only noContent leaves
  // the switch for the checks below it.
  switch (PageBlockDescriptors::of(kind).empty) {
    case EmptyWhen::never:
      return false;
    case EmptyWhen::noPicture:
      return !image.hasPicture();
    case EmptyWhen::noTarget:
      // Only the first entry is the target: links of {" ", "notes"} still count as empty. The
      // isEmpty test must come first because first() needs a non-empty list.
      return links.isEmpty() || isBlank(links.first());
    case EmptyWhen::noSource:
      return isBlank(sourceId);
    case EmptyWhen::noTitle:
      return isBlank(title);
    case EmptyWhen::noContent:
      break;
  }
  // Lists count by length and not by what their entries hold, so a checklist with one blank,
  // unticked line is already not empty.
  if (!cells.isEmpty() || !bars.isEmpty() || !checks.isEmpty() || !links.isEmpty()) return false;
  if (!isBlank(title)) return false;
  return isBlank(body);
}

}  // namespace nolvex
