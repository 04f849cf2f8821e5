/*
 * Reads and writes the pages of a task, with their layouts, descriptions, checklists, canvases and
 * kept text versions. Page 1 lives in the fields of the task's own row, while pages from 2 up are
 * one list encoded in its additionalPagesJson. Changes to an extra page therefore read the list
 * through pagesOf, alter an entry and store the whole list again through storePages. A task or
 * page that doesn't exist is mostly treated as nothing to do, not as an error. Description changes
 * first pass the old text to keepVersion.
 */
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/TaskQueries.h"
#include "data/TaskSubsetQueries.h"
#include "models/links/SyncedBlocks.h"
#include "models/page/PageTree.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

template <class T>
Status statusOf(const Result<T>& outcome) {
  return outcome ? Status::success() : Status::failure(outcome.error());
}

// Extra pages start at number 2 and sit at index page - 2, so with three of them the numbers 2 to
// 4 are valid.
bool namesExtraPage(const QList<BlockPage>& pages, int page) {
  return page >= 2 && page - 2 < pages.size();
}

}  // namespace

// There are three outcomes: a failure when the row or its pages can't be read, nullopt when the
// task doesn't exist, and otherwise the list, which may be empty.
Result<std::optional<QList<BlockPage>>> PageStore::pagesOf(const QString& taskId) {
  using Outcome = Result<std::optional<QList<BlockPage>>>;
  auto stored = db_->getBlock(taskId);
  if (!stored) return Outcome::failure(stored.error());
  if (!stored.value()) return Outcome::success(std::nullopt);
  auto pages = TaskBlockX::additionalPages(**stored);
  if (!pages) return Outcome::failure(pages.error());
  return Outcome::success(std::move(pages).value());
}

// Replaces the whole list, so the caller must pass every page that is to stay.
Status PageStore::storePages(const QString& taskId, const QList<BlockPage>& pages,
                             const QString& label) {
  const std::optional<QString> encoded = encodeAdditionalPages(pages);
  return statusOf(mutateSynced(
      taskId,
      [&](const TaskBlock& row) {
        TaskBlock copy = row;
        copy.additionalPagesJson = encoded;
        return copy;
      },
      label));
}

Status PageStore::updatePage(const QString& taskId, int page,
                             const std::function<BlockPage(const BlockPage&)>& change) {
  auto pages = pagesOf(taskId);
  if (!pages) return Status::failure(pages.error());
  // A missing task or page counts as success with nothing written.
  if (!pages.value() || !namesExtraPage(**pages, page)) return Status::success();
  QList<BlockPage> list = **pages;
  list[page - 2] = change(list[page - 2]);
  return storePages(taskId, list, QStringLiteral("Edit page"));
}

QString PageStore::newPageId(const QList<BlockPage>& pages) {
  // Starts at the count and climbs past ids in use: with p0 and p2 in the list, the count of 2
  // gives p2, which is taken, so the result is p3.
  auto number = pages.size();
  const auto taken = [&](const QString& id) {
    return std::any_of(pages.begin(), pages.end(), [&](const BlockPage& p) { return p.id == id; });
  };
  while (taken(QStringLiteral("p%1").arg(number))) ++number;
  return QStringLiteral("p%1").arg(number);
}

std::optional<QString> PageStore::pageIdAt(const QList<BlockPage>& pages, std::optional<int> page) {
  // No page and page 1 both give nullopt, which addPage and movePage store as having no parent.
  if (!page || !namesExtraPage(pages, *page)) return std::nullopt;
  return pages[*page - 2].id;
}

Result<std::optional<QString>> PageStore::descriptionOf(const QString& taskId, int page) {
  using Outcome = Result<std::optional<QString>>;
  auto stored = db_->getBlock(taskId);
  if (!stored) return Outcome::failure(stored.error());
  if (!stored.value()) return Outcome::success(std::nullopt);
  if (page <= 1) return Outcome::success((*stored)->description);
  auto pages = TaskBlockX::additionalPages(**stored);
  if (!pages) return Outcome::failure(pages.error());
  // An extra page that doesn't exist gives an empty text, unlike a missing task, which gives
  // nullopt.
  return Outcome::success(namesExtraPage(*pages, page) ? (*pages)[page - 2].description
                                                       : QString());
}

Result<int> PageStore::addPage(const QString& taskId, std::optional<int> under) {
  auto pages = pagesOf(taskId);
  if (!pages) return Result<int>::failure(pages.error());
  if (!pages.value()) return Result<int>::success(1);
  QList<BlockPage> list = **pages;
  BlockPage added;
  added.id = newPageId(list);
  added.parentId = pageIdAt(list, under);
  list.append(added);
  if (Status stored = storePages(taskId, list, QStringLiteral("Add page")); !stored) {
    return Result<int>::failure(stored.error());
  }
  // The new page is last in the list, and page 1 isn't in it, so the first extra page added gets
  // number 2.
  return Result<int>::success(static_cast<int>(list.size()) + 1);
}

Result<int> PageStore::pagesUnder(const QString& taskId, int page) {
  if (page < 2) return Result<int>::success(0);
  auto pages = pagesOf(taskId);
  if (!pages) return Result<int>::failure(pages.error());
  if (!pages.value()) return Result<int>::success(0);
  return Result<int>::success(static_cast<int>(pageSubtree(**pages, page).size()));
}

Status PageStore::deletePage(const QString& taskId, int page) {
  auto pages = pagesOf(taskId);
  if (!pages) return Status::failure(pages.error());
  if (!pages.value() || !namesExtraPage(**pages, page)) return Status::success();
  QList<BlockPage> list = **pages;
  QList<int> positions;
  for (int number : pageSubtree(list, page)) {
    if (!positions.contains(number - 2)) positions.append(number - 2);
  }
  // Removing from the highest position down keeps the remaining positions valid: with 0 and 2,
  // taking 0 first would shift the page at 2 to 1.
  std::sort(positions.begin(), positions.end(), std::greater<>());
  for (int position : positions) {
    if (position >= 0 && position < list.size()) list.removeAt(position);
  }
  return storePages(taskId, list, QStringLiteral("Delete page"));
}

Status PageStore::movePage(const QString& taskId, int page, std::optional<int> newParent) {
  auto pages = pagesOf(taskId);
  if (!pages) return Status::failure(pages.error());
  if (!pages.value() || !namesExtraPage(**pages, page)) return Status::success();
  QList<BlockPage> list = **pages;
  // Moving a page under a member of its own subtree would close a loop of parents, so nothing is
  // written.
  if (newParent && pageSubtree(list, page).contains(*newParent)) return Status::success();
  const std::optional<QString> parentId = pageIdAt(list, newParent);
  // The entry keeps its place in the list, and so its page number. The clear flag is needed
  // because a parentId that is merely absent, as in the other copyWith calls, leaves the parent as
  // it was.
  list[page - 2] =
      list[page - 2].copyWith({.parentId = parentId, .clearParent = !parentId.has_value()});
  return storePages(taskId, list, QStringLiteral("Move page"));
}

// Applies the change to the decoded layout and stores the result, in the page list for an extra
// page and in pageBlocksJson for page 1. A layout that can't be decoded is reported as a failure,
// so it isn't overwritten.
Status PageStore::mutatePageLayout(const QString& taskId, int page, const QString& label,
                                   const std::function<PageLayout(const PageLayout&)>& change) {
  if (page >= 2) {
    auto pages = pagesOf(taskId);
    if (!pages) return Status::failure(pages.error());
    if (!pages.value() || !namesExtraPage(**pages, page)) return Status::success();
    auto layout = PageLayout::decode((**pages)[page - 2].blocksJson);
    if (!layout) return Status::failure(layout.error());
    const std::optional<QString> encoded = change(*layout).encode();
    return updatePage(taskId, page, [&](const BlockPage& current) {
      return current.copyWith({.blocksJson = encoded, .clearBlocks = !encoded.has_value()});
    });
  }
  auto stored = db_->getBlock(taskId);
  if (!stored) return Status::failure(stored.error());
  if (!stored.value()) return Status::success();
  // The function given to mutateSynced returns a row and can't report an error, so an unreadable
  // layout has to be caught before the write.
  if (auto readable = PageLayout::decode((*stored)->pageBlocksJson); !readable) {
    return Status::failure(readable.error());
  }
  return statusOf(mutateSynced(
      taskId,
      [&](const TaskBlock& row) {
        // A part whose layout cannot be read keeps its stored text rather than losing it.
        auto layout = PageLayout::decode(row.pageBlocksJson);
        if (!layout) return row;
        TaskBlock copy = row;
        copy.pageBlocksJson = change(*layout).encode();
        copy.updatedAt = now();
        return copy;
      },
      label));
}

Status PageStore::setPageBlocks(const QString& taskId, int page, const QList<PageBlock>& blocks) {
  return mutatePageLayout(
      taskId, page, QStringLiteral("Edit page blocks"),
      [&](const PageLayout& layout) { return layout.copyWith({.blocks = blocks}); });
}

Status PageStore::setHiddenSections(const QString& taskId, int page,
                                    const QList<PageSection>& hidden) {
  QList<PageSection> once;
  for (PageSection section : hidden) {
    if (!once.contains(section)) once.append(section);
  }
  return mutatePageLayout(
      taskId, page, QStringLiteral("Page layout"),
      [&](const PageLayout& layout) { return layout.copyWith({.hidden = once}); });
}

Status PageStore::setPageDescription(const QString& taskId, int page, const QString& text) {
  auto current = descriptionOf(taskId, page);
  if (!current) return Status::failure(current.error());
  if (!current.value()) return Status::success();
  // The old text is kept before it is overwritten, and if that fails the new text isn't written.
  // For an extra page that doesn't exist the old text reads as empty, so no version is made and
  // updatePage writes nothing.
  if (**current != text) {
    if (Status kept = snapshotContent(taskId, **current, page); !kept) return kept;
  }
  if (page >= 2) {
    return updatePage(taskId, page, [&](const BlockPage& current) {
      return current.copyWith({.description = text});
    });
  }
  return statusOf(repository_.fields().setDescription(taskId, text));
}

Status PageStore::setPageChecklist(const QString& taskId, int page,
                                   const QList<ChecklistItem>& items) {
  if (page <= 1) return statusOf(repository_.fields().setChecklist(taskId, items));
  const QString encoded = encodeChecklist(items);
  return updatePage(taskId, page, [&](const BlockPage& current) {
    return current.copyWith({.checklistJson = encoded});
  });
}

Result<std::optional<TaskBlock>> PageStore::setCanvasStrokes(
    const QString& taskId, const std::optional<QString>& canvasJson) {
  return mutateSynced(taskId,
                      stamped([&](TaskBlock& copy) { copy.canvasStrokesJson = canvasJson; }),
                      QStringLiteral("Edit canvas"));
}

Status PageStore::setPageCanvasStrokes(const QString& taskId, int page,
                                       const std::optional<QString>& canvasJson) {
  if (page <= 1) return statusOf(setCanvasStrokes(taskId, canvasJson));
  return updatePage(taskId, page, [&](const BlockPage& current) {
    // With no canvas given, the clear flag is what empties the field.
    return current.copyWith(
        {.canvasStrokesJson = canvasJson, .clearCanvas = !canvasJson.has_value()});
  });
}

Status PageStore::snapshotContent(const QString& taskId, const QString& text, int page) {
  return keepVersion(taskId, text, page, true);
}

// Saves the text as a version unless it is blank, equals the newest one or, when spaced, comes
// less than kVersionSpacingSeconds after it. Reading, inserting and trimming share one
// transaction, so a failure part way leaves the history as it was.
Status PageStore::keepVersion(const QString& taskId, const QString& text, int page, bool spaced) {
  if (text.trimmed().isEmpty()) return Status::success();
  return db_->transaction([&] {
    auto versions = db_->versionsFor(taskId, page);
    if (!versions) return Status::failure(versions.error());
    const QDateTime at = now();
    if (!versions->empty()) {
      // This relies on versionsFor listing the newest first, and so does the trimming below, which
      // deletes from index kVersionsKept on.
      const ContentVersion& newest = versions->front();
      if (newest.description == text) return Status::success();
      if (spaced && newest.savedAt.secsTo(at) < kVersionSpacingSeconds) return Status::success();
    }
    if (Status kept = db_->insertVersion(
            ContentVersionsCompanion::insert(newId(), taskId, text, at, qint64{page}));
        !kept) {
      return kept;
    }
    // Read again so that the row just inserted counts towards kVersionsKept.
    auto kept = db_->versionsFor(taskId, page);
    if (!kept) return Status::failure(kept.error());
    for (size_t i = kVersionsKept; i < kept->size(); ++i) {
      if (auto removed = db_->deleteVersion((*kept)[i].id); !removed) {
        return Status::failure(removed.error());
      }
    }
    return Status::success();
  });
}

Result<ContentVersions> PageStore::versionsFor(const QString& taskId, int page) {
  return db_->versionsFor(taskId, page);
}

Status PageStore::restoreVersion(const QString& taskId, const ContentVersion& version) {
  const int page = static_cast<int>(version.pageIndex);
  auto current = descriptionOf(taskId, page);
  if (!current) return Status::failure(current.error());
  if (!current.value()) return Status::success();
  // Not spaced, so the text about to be replaced is kept however recent the last version is. The
  // snapshot in setPageDescription then finds that same text as the newest and adds no second
  // copy.
  if (Status kept = keepVersion(taskId, **current, page, false); !kept) return kept;
  return setPageDescription(taskId, page, version.description);
}

}  // namespace nolvex

namespace nolvex {

// Replaces a block knowing only its id: the index names the task and page that are its home. The
// search and the write share one step. True means the block was stored, false that no place for it
// was found.
Result<bool> PageStore::updatePageBlockAnywhere(const PageBlock& block) {
  return inStep(QStringLiteral("Edit page blocks"), [&](WriteStep&) -> Result<bool> {
    // Only tasks whose pages hold the block's id can be its home.
    auto tasks = TaskSubsetQueries::rowsWhosePagesMayHold(*db_, {block.id});
    if (!tasks) return Result<bool>::failure(tasks.error());
    const SyncedIndex index = SyncedBlocks::index(std::move(*tasks), now());
    const auto home = index.constFind(block.id);
    if (home == index.constEnd()) return Result<bool>::success(false);
    // The rows were moved into the index, so the holder is read again to get its blocks.
    auto holder = db_->getBlock(home->taskId);
    if (!holder) return Result<bool>::failure(holder.error());
    if (!holder.value()) return Result<bool>::success(false);
    auto blocks = TaskBlockX::pageBlocksFor(**holder, home->page);
    if (!blocks) return Result<bool>::failure(blocks.error());
    QList<PageBlock> replaced;
    bool found = false;
    // The block may be nested at any depth, so each top block is searched, and found records
    // whether the replacement was made.
    for (const PageBlock& top : *blocks) {
      replaced << top.replaceDescendant(block.id, [&](const PageBlock&) {
        found = true;
        return block;
      });
    }
    if (!found) return Result<bool>::success(false);
    if (Status stored = setPageBlocks(home->taskId, home->page, replaced); !stored) {
      return Result<bool>::failure(stored.error());
    }
    return Result<bool>::success(true);
  });
}

}  // namespace nolvex
