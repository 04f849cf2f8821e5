/*
 * Lets any widget below a page reach the page's blocks and its insert-after by walking up the
 * parent chain to the nearest holder.
 */
#include "widgets/inspector/pageblocks/PageContents.h"

namespace nolvex {

PageContents::PageContents(InsertAfter insertAfter, QWidget* parent)
    : QWidget(parent), insertAfter_(std::move(insertAfter)) {}

void PageContents::insertAfter(const QString& id, const PageBlock& block) const {
  if (insertAfter_) insertAfter_(id, block);
}

void PageContents::setBlocks(const QList<PageBlock>& blocks) {
  // Compares the shared buffer, not the elements: an unmodified copy is skipped, while an equal
  // list in another buffer is announced.
  if (blocks.constData() == blocks_.constData() && blocks.size() == blocks_.size()) return;
  blocks_ = blocks;
  emit contentsChanged();
}

PageContents* PageContents::hostOf(const QWidget* widget) {
  for (const QWidget* at = widget; at; at = at->parentWidget()) {
    if (auto* host = qobject_cast<PageContents*>(const_cast<QWidget*>(at))) return host;
  }
  return nullptr;
}

QList<PageBlock> PageContents::of(const QWidget* widget) {
  const PageContents* host = hostOf(widget);
  return host ? host->blocks() : QList<PageBlock>();
}

}  // namespace nolvex
