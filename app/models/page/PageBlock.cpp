#include "models/page/PageBlock.h"

namespace nolvex {

namespace {

template <class T>
void replaceIfSet(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}

bool isBlank(const QString& text) {
  return text.trimmed().isEmpty();
}

}  // namespace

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
  switch (kind) {
    case PageBlockKind::divider:
    case PageBlockKind::signature:
    case PageBlockKind::spacer:
    case PageBlockKind::frame:
    case PageBlockKind::toggle:
      return false;
    case PageBlockKind::image:
      return !image.hasPicture();
    case PageBlockKind::file:
    case PageBlockKind::voiceClip:
    case PageBlockKind::embed:
      return links.isEmpty() || isBlank(links.first());
    case PageBlockKind::synced:
      return isBlank(sourceId);
    case PageBlockKind::question:
      return isBlank(title);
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
    case PageBlockKind::bullets:
    case PageBlockKind::numbered:
    case PageBlockKind::chartLine:
    case PageBlockKind::chartPie:
    case PageBlockKind::progress:
    case PageBlockKind::signatureDrawn:
    case PageBlockKind::tableOfContents:
    case PageBlockKind::pageTitle:
    case PageBlockKind::pageNotes:
    case PageBlockKind::pageChecklist:
    case PageBlockKind::pageCanvas:
    case PageBlockKind::pageBoard:
    case PageBlockKind::pageVoice:
    case PageBlockKind::pageAttachments:
    case PageBlockKind::button:
    case PageBlockKind::gallery:
    case PageBlockKind::equation:
    case PageBlockKind::profile:
    case PageBlockKind::stats:
    case PageBlockKind::countdown:
      break;
  }
  if (!cells.isEmpty() || !bars.isEmpty() || !checks.isEmpty() || !links.isEmpty()) return false;
  if (!isBlank(title)) return false;
  return isBlank(body);
}

}  // namespace nolvex
