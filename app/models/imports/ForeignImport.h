#pragma once
// Readers of other note tools' exports: a Markdown file as one page of typed blocks, a CSV file
// as one table, and the wiki links between imported notes turned into task links.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "models/imports/ImportedContent.h"
#include "models/page/PageBlock.h"
#include "utils/import/ForeignText.h"

namespace nolvex {

// The task a wiki link may point at.
struct WikiLinkTarget {
  QString id;
  QString title;
};

// Lower-cased, trimmed title to the task of that title.
using WikiTitleMap = QHash<QString, WikiLinkTarget>;

namespace ForeignImport {

// The page a Markdown note makes: front matter (title, tags), then headings, lists, check
// items, quotes, tables, fenced code, dividers and paragraphs as blocks whose ids come from
// nextId; the title falls back to the file's name.
ImportedPage readMarkdown(const QString& text, const QString& fileName,
                          const BlockIdGenerator& nextId);

// The table a CSV file makes: the first row names the columns, each further row that holds
// anything is a row; none when the text holds no rows at all.
std::optional<ImportedTable> readCsv(const QString& text, const QString& fileName);

// The blocks with every [[Title]], [[Title#Heading]] and [[Title|label]] whose title the map
// knows written as a task link; embeds (![[…]]) and unknown titles stay as written.
QList<PageBlock> resolveWikiLinks(const QList<PageBlock>& blocks, const WikiTitleMap& titles);

}  // namespace ForeignImport

}  // namespace nolvex
