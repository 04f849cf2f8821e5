#pragma once
// Page blocks as plain text for agents: one indented line per block, parent before children.

#include <QString>
#include <QStringList>

#include "models/page/QuestionType.h"

namespace nolvex {

struct PageBlock;

namespace PageBlockText {

// The block's line, indented two spaces per level counting from 1 (depth 0 is a top-level block),
// followed depth-first by the lines of its children.
QStringList _describeBlock(const PageBlock& block, int depth);
// The one-line summary of the block, by kind.
QString _blockSummary(const PageBlock& block);
// "Checklist (empty)", or "Checklist (<ticked>/<all>): [x] a; [ ] b".
QString _checklistSummary(const PageBlock& block);
// "<label> \"<title>\"", the linked table when there is one, then ": " and "<label>=<value>" pairs.
QString _chartSummary(const PageBlock& block);
// The first 10 rows of the normalised grid, cells joined by " | " and rows by " / ".
QString _gridPreview(const PageBlock& block);
// What a question block holds as its answer, starting with " — ".
QString _questionAnswer(const PageBlock& block);
// "Short answer", "Long answer", "Number", "Date", "Pick one", "Pick any", "Yes or no".
QString questionTypeLabel(QuestionType type);

}  // namespace PageBlockText
}  // namespace nolvex
