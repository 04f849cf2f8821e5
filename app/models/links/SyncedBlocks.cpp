/*
 * Puts copies of source blocks in place of the synced blocks that point at them. index gathers the
 * sources of the tasks through sourcesOf and maySource, and the hash it returns is what resolve,
 * resolveTask and candidates read, so it has to be built first. resolve works on block trees,
 * while resolveTask decodes and re-encodes the page texts in a copy of the task.
 */
#include "models/links/SyncedBlocks.h"

#include <QRegularExpression>
#include <algorithm>

#include "models/page/BlockPage.h"
#include "models/page/PageBlockKind.h"
#include "models/page/PageLayout.h"
#include "models/task/TaskBlockX.h"

namespace nolvex {

namespace {

bool holdsSynced(const PageBlock& block) {
  if (block.kind == PageBlockKind::synced) return true;
  return std::any_of(block.children.begin(), block.children.end(), holdsSynced);
}

bool anySynced(const QList<PageBlock>& blocks) {
  return std::any_of(blocks.begin(), blocks.end(), holdsSynced);
}

QList<PageBlock> resolvedAll(const QList<PageBlock>& blocks, const SyncedIndex& index) {
  QList<PageBlock> resolved;
  for (const PageBlock& block : blocks) resolved.append(SyncedBlocks::resolve(block, index));
  return resolved;
}

// The layout of stored blocks with its synced blocks resolved, or nothing when it holds none.
std::optional<PageLayout> resolvedLayout(const std::optional<QString>& stored,
                                         const SyncedIndex& index) {
  auto layout = PageLayout::decode(stored);
  // Returning nothing makes resolveTask keep the stored text, so a page that cannot be decoded or
  // has no synced block is not re-encoded.
  if (!layout || !anySynced(layout->blocks)) return std::nullopt;
  PageLayout changed = *layout;
  changed.blocks = resolvedAll(layout->blocks, index);
  return changed;
}

QString taskTitle(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  return title.isEmpty() ? QStringLiteral("Untitled task") : title;
}

}  // namespace

// A copied source is not resolved again, so a synced block inside it would stay unresolved.
// Leaving such blocks out makes one pass enough and keeps a block from leading back to itself.
bool SyncedBlocks::maySource(const PageBlock& block) {
  return !PageBlockKindX::isPlacement(block.kind) && block.kind != PageBlockKind::tableOfContents &&
         !holdsSynced(block);
}

SyncedIndex SyncedBlocks::index(const SharedTaskList& tasks, const QDateTime& now) {
  SyncedIndex found;
  for (const TaskBlock& task : tasks) {
    if (TaskBlockX::isSealedAt(task, now)) continue;
    for (const PageBlockHome& home : sourcesOf(task)) found.insert(home.block.id, home);
  }
  return found;
}

QList<PageBlockHome> SyncedBlocks::sourcesOf(const TaskBlock& task) {
  QList<PageBlockHome> sources;
  const QString title = taskTitle(task);
  for (int page = 1; page <= TaskBlockX::pageCount(task); ++page) {
    auto layout = TaskBlockX::pageLayoutFor(task, page);
    if (!layout) continue;
    for (const PageBlock& block : layout->allBlocks()) {
      if (maySource(block)) sources.append(PageBlockHome{task.id, title, page, block});
    }
  }
  return sources;
}

PageBlock SyncedBlocks::resolve(const PageBlock& block, const SyncedIndex& index) {
  if (block.kind == PageBlockKind::synced) {
    const auto source = index.constFind(block.sourceId);
    if (source == index.constEnd()) return block;
    PageBlock shown = source->block;
    // The copy stands where the synced block stood, so it takes that block's id and hidden flag;
    // children brought along keep the ids they have in the source.
    shown.id = block.id;
    shown.hidden = block.hidden;
    return shown;
  }
  if (block.children.isEmpty()) return block;
  PageBlock copy = block;
  copy.children = resolvedAll(block.children, index);
  return copy;
}

TaskBlock SyncedBlocks::resolveTask(const TaskBlock& task, const SyncedIndex& index) {
  TaskBlock copy = task;
  if (const auto main = resolvedLayout(task.pageBlocksJson, index)) {
    copy.pageBlocksJson = main->encode();
  }
  auto stored = TaskBlockX::additionalPages(task);
  // When the extra pages cannot be read, their text stays as it is and only the main page is
  // resolved.
  if (!stored) return copy;
  QList<BlockPage> pages = *stored;
  bool changed = false;
  for (BlockPage& page : pages) {
    const auto layout = resolvedLayout(page.blocksJson, index);
    if (!layout) continue;
    changed = true;
    page.blocksJson = layout->encode();
  }
  if (changed) copy.additionalPagesJson = encodeAdditionalPages(pages);
  return copy;
}

QList<PageBlockHome> SyncedBlocks::candidates(const SyncedIndex& index, const QString& excludedId,
                                              const QString& query) {
  const QString wanted = query.trimmed().toLower();
  QList<PageBlockHome> kept;
  for (auto entry = index.constBegin(); entry != index.constEnd(); ++entry) {
    if (entry.key() == excludedId || entry->block.isEmpty()) continue;
    // The preview starts with the kind's label and is cut to length, so a query can match the
    // label, while text past the cut is not searched.
    if (!wanted.isEmpty() && !preview(entry->block).toLower().contains(wanted) &&
        !entry->title.toLower().contains(wanted)) {
      continue;
    }
    kept.append(*entry);
  }
  // A QHash has no order to rely on, so this sort decides how the list reads.
  std::stable_sort(kept.begin(), kept.end(), [](const PageBlockHome& a, const PageBlockHome& b) {
    const QString left = a.title.toLower();
    const QString right = b.title.toLower();
    return left != right ? left < right : a.page < b.page;
  });
  return kept;
}

QString SyncedBlocks::preview(const PageBlock& block) {
  static const QRegularExpression kWhiteRun(QStringLiteral("\\s+"));
  QStringList parts{block.title.trimmed(), block.body.trimmed()};
  for (const QString& link : block.links) parts.append(link.trimmed());
  for (const PageBlockCheck& check : block.checks) parts.append(check.text.trimmed());
  // Blank parts go before joining, or they would leave stray dashes: the title "Plan", no body and
  // a link "Home" give "Plan — Home".
  parts.removeAll(QString());
  const QString text = parts.join(QStringLiteral(" — ")).replace(kWhiteRun, QStringLiteral(" "));
  const QString label = PageBlockKindX::label(block.kind);
  if (text.isEmpty()) return label;
  // The limit counts the text without the label: 120 characters become the first 89 plus the
  // ellipsis, 90 in all.
  if (text.size() <= kPreviewLength) return label + QStringLiteral(": ") + text;
  return label + QStringLiteral(": ") + text.left(kPreviewLength - 1) + QStringLiteral("…");
}

}  // namespace nolvex
