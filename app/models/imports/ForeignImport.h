#pragma once
// Readers of other note tools' exports: a Markdown file as one page of typed blocks, a CSV file
// as one table, and the wiki links between imported notes turned into task links.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "models/imports/ImportedContent.h"
#include "models/page/PageBlock.h"
#include "utils/import/ForeignText.h"
#include "utils/import/ImportReading.h"

namespace nolvex {

// The task a wiki link may point at.
struct WikiLinkTarget {
  QString id;
  QString title;
};

// Lower-cased, trimmed title to the task of that title.
using WikiTitleMap = QHash<QString, WikiLinkTarget>;

// A picked file read and ready to be made: a note's page or a CSV file's table.
struct ReadyFile {
  QString name;
  std::variant<ImportedPage, ImportedTable> content;
};

// The picked files read before anything of them is written, in their order, and how many could
// not be read (no text, or a CSV file without a data row).
struct ReadyFiles {
  QList<ReadyFile> files;
  int unreadable = 0;
};

namespace ForeignImport {

// The page a Markdown note makes: front matter (title, tags), then headings, lists, check
// items, quotes, tables, fenced code, dividers and paragraphs as blocks whose ids come from
// nextId; the title falls back to the file's name.
ImportedPage readMarkdown(const QString& text, const QString& fileName,
                          const BlockIdGenerator& nextId);

// The table a CSV file makes: the first row names the columns, each further row that holds
// anything is a row; none when the text holds no rows at all.
std::optional<ImportedTable> readCsv(const QString& text, const QString& fileName);

// Reads every picked file as readMarkdown or readCsv do (block ids "i0", "i1", … across all of
// them); files without text are counted unreadable and blank ones left out. Refused, naming the
// file and the limit, when a CSV file holds more rows, columns or characters in a cell, or a note
// more lines, than ImportLimits allows; stopped when the watch is cancelled.
ImportReading<ReadyFiles> readFiles(const QList<PickedFile>& files, const WorkWatch& watch = {});

// The blocks with every [[Title]], [[Title#Heading]] and [[Title|label]] whose title the map
// knows written as a task link; embeds (![[…]]) and unknown titles stay as written.
QList<PageBlock> resolveWikiLinks(const QList<PageBlock>& blocks, const WikiTitleMap& titles);

}  // namespace ForeignImport

}  // namespace nolvex
