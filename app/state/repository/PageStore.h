#pragma once
// The pages of a task in the repository: extra pages, links, collections and sub-tasks, templates
// and content versions.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/ContentVersionQueries.h"
#include "data/TaskQueries.h"
#include "models/collection/Collection.h"
#include "models/imports/ImportedContent.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"
#include "models/task/ChecklistItem.h"
#include "models/template/TaskTemplate.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class PageStore : private StoreBase {
 public:
  PageStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // ============ Links and backlinks (PageStoreLinks.cpp) ============

  // The live tasks a task links to from its linkable texts, in order of first mention.
  Result<TaskBlocks> outboundLinksOf(const QString& id);
  // The live tasks, other than this one, that link to it, by start.
  Result<TaskBlocks> backlinksTo(const QString& id);
  // The ids linked from the task's linkable texts, in order of first appearance.
  static QStringList linkTargetsOf(const TaskBlock& task);
  // What a link picker offers before anything is typed: of the live tasks not sealed at now (or
  // unsealed this run), the `count` latest starts, latest first; only as many tasks are read as
  // it takes to find them.
  Result<TaskBlocks> latestLinkCandidates(const QDateTime& now, const QSet<QString>& unsealedIds,
                                          int count);

 public:
  // ============ Pages, links and versions (PageStorePages.cpp) ============
  // Page 1 is a task's main page, held in the row's own columns; 2 and up are its extra pages in
  // stored order. Every write reaches all live parts of a split task and records one undo step;
  // a missing task or page changes nothing. A page list or layout that cannot be read is a
  // failure and is never written back as empty.

  // A new empty extra page at the end of the list, under extra page `under` when that names one,
  // else at the top of the outline ("Add page"); its page number, 1 for a missing task.
  Result<int> addPage(const QString& taskId, std::optional<int> under = std::nullopt);
  // How many pages deleting that extra page would remove (itself and every page below it).
  Result<int> pagesUnder(const QString& taskId, int page);
  // The extra page and every page nested under it ("Delete page").
  Status deletePage(const QString& taskId, int page);
  // Nests the extra page under another one, or at the top of the outline when the new parent
  // names no extra page; never under itself or its own descendants ("Move page").
  Status movePage(const QString& taskId, int page, std::optional<int> newParent);
  // The page's top-level blocks; its hidden sections stay ("Edit page blocks" on page 1).
  Status setPageBlocks(const QString& taskId, int page, const QList<PageBlock>& blocks);
  // The sections hidden on the page; its blocks stay ("Page layout" on page 1).
  Status setHiddenSections(const QString& taskId, int page, const QList<PageSection>& hidden);
  // The page's description, keeping the text it replaces as a content version first.
  Status setPageDescription(const QString& taskId, int page, const QString& text);
  // The page's checklist ("Edit checklist" on page 1).
  Status setPageChecklist(const QString& taskId, int page, const QList<ChecklistItem>& items);
  // Writes an edited block back into the task and page that hold it (found through the
  // synced-block index) as one step ("Edit page blocks"): true once stored, false when no
  // unsealed task holds it any more and nothing was stored.
  Result<bool> updatePageBlockAnywhere(const PageBlock& block);
  // The main page's drawing; none clears it ("Edit canvas").
  Result<std::optional<TaskBlock>> setCanvasStrokes(const QString& taskId,
                                                    const std::optional<QString>& canvasJson);
  Status setPageCanvasStrokes(const QString& taskId, int page,
                              const std::optional<QString>& canvasJson);

  // Keeps the text as a version of that page unless it is blank, equals the newest version or
  // the newest is younger than kVersionSpacingSeconds; only the newest kVersionsKept remain.
  // Versions are not part of undo.
  static constexpr qint64 kVersionSpacingSeconds = 300;
  static constexpr int kVersionsKept = 20;
  Status snapshotContent(const QString& taskId, const QString& text, int page);
  // Newest first.
  Result<ContentVersions> versionsFor(const QString& taskId, int page);
  // Puts the version's text back on its page, first keeping the current text as a version however
  // young the newest version is, so the text it replaces can always be put back in turn.
  Status restoreVersion(const QString& taskId, const ContentVersion& version);

 private:
  // Replaces extra page n (2 or more) by change(page) and stores the list on every live part,
  // leaving updatedAt alone ("Edit page").
  Status updatePage(const QString& taskId, int page,
                    const std::function<BlockPage(const BlockPage&)>& change);
  // Stores the page list on every live part under the label, leaving updatedAt alone.
  Status storePages(const QString& taskId, const QList<BlockPage>& pages, const QString& label);
  // The task's extra pages; a missing task gives none.
  Result<std::optional<QList<BlockPage>>> pagesOf(const QString& taskId);
  // Changes the layout of page n: on page 1 each live part's own layout under the label, on an
  // extra page through updatePage.
  Status mutatePageLayout(const QString& taskId, int page, const QString& label,
                          const std::function<PageLayout(const PageLayout&)>& change);
  // Keeps the text as a version of the page unless it is blank or equals the newest version;
  // when spaced, also not while the newest is younger than kVersionSpacingSeconds.
  Status keepVersion(const QString& taskId, const QString& text, int page, bool spaced);
  // The current description of page n, the empty text for a page that does not exist; none for a
  // missing task.
  Result<std::optional<QString>> descriptionOf(const QString& taskId, int page);
  // "p" and the number of pages, raised until no page has that id.
  static QString newPageId(const QList<BlockPage>& pages);
  // The id of extra page n, none when n names no extra page.
  static std::optional<QString> pageIdAt(const QList<BlockPage>& pages, std::optional<int> page);

 public:
  // ============ Collections, sub-tasks and fields (PageStoreCollections.cpp) ============
  // A child task names its parent in parentId; the hierarchy is one level deep. A refusal
  // (missing task, empty name, limit reached, invalid formula, a deeper link) writes nothing and
  // gives none.

  // The collection settings of one row ("Collection").
  Result<std::optional<TaskBlock>> setCollection(const QString& id, const Collection& collection);
  // A tray task holding an empty collection ("Create block", then "Collection").
  Result<TaskBlock> createCollection(const QString& title);
  // Appends the normalised field name unless the collection has it (then the row, no step).
  Result<std::optional<TaskBlock>> addField(const QString& collectionId, const QString& name);
  // Replaces or appends a computed column; refused at the limit of computed columns, and for a
  // formula that does not read or uses no or unknown fields.
  Result<std::optional<TaskBlock>> addComputedColumn(const QString& collectionId,
                                                     const QString& name, const QString& formula);
  // A new tray task filed under the collection ("Create block", then "Set parent"); none when
  // the collection cannot take rows, and then nothing is created.
  Result<std::optional<TaskBlock>> addRow(const QString& collectionId, const QString& title);
  // The live children, oldest created first.
  Result<TaskBlocks> rowsOf(const QString& collectionId);
  // The live children, by start.
  Result<TaskBlocks> subtasksOf(const QString& taskId);
  // Files the child under the parent ("Set parent"), or takes it out with none ("Remove from
  // parent"); refused for the task itself, a parent that has a parent and a child that has
  // children.
  Result<std::optional<TaskBlock>> setParent(const QString& childId,
                                             const std::optional<QString>& parentId);
  // A half-hour task after the parent's last child (or at the parent's start), filed under it.
  Result<std::optional<TaskBlock>> addSubtask(const QString& parentId, const QString& title);
  struct SubtaskProgress {
    int done = 0;
    int total = 0;
    bool operator==(const SubtaskProgress&) const = default;
  };
  // None when the task has no children.
  Result<std::optional<SubtaskProgress>> subtaskProgress(const QString& taskId);
  // Worked over planned seconds of the live parts of a split task, 0 … 1.
  Result<double> rootTaskProgress(const QString& rootTaskId);
  // A collection with the table's columns after the first as fields and a row per line.
  Result<std::optional<TaskBlock>> importTable(const ImportedTable& table);
  // The parts of importTable, for an import written a row at a time: the collection with its
  // fields, then each line as a row of the collection the head made (as it made it: the rows
  // need only its id and title, which the import's held write keeps as they are).
  Result<TaskBlock> importTableHead(const ImportedTable& table);
  Status importTableRow(const TaskBlock& collection, const ImportedTable& table,
                        const ImportedTable::Row& line);
  // A tray task whose main page holds the page's blocks ("Create block" with the final row).
  Result<TaskBlock> importPage(const ImportedPage& page);

 public:
  // ============ Templates (PageStoreTemplates.cpp) ============

  // A new task from a template, from now for the template's length, in the tray ("Create block",
  // then "Set tags" when it has tags). Page content from outside is cleaned of file paths first.
  Result<TaskBlock> applyTemplate(const TaskTemplate& from);
  // A copy of the task whose synced blocks, on every page, show their sources; nothing written.
  Result<TaskBlock> resolvedForExport(const TaskBlock& task);

 private:
  // A copy of the row filed under the parent, with the history event that says so.
  TaskBlock filedUnder(const TaskBlock& row, const TaskBlock& parent) const;
};

}  // namespace nolvex
