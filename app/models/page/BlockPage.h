#pragma once
// One extra page of a task: its title, place in the page outline, notes, checklist, canvas and
// blocks. The checklist, canvas and blocks stay in their stored text, so a page whose content
// cannot be read is still written back unchanged.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"
#include "models/task/ChecklistItem.h"

namespace nolvex {

struct BlockPageChanges;

struct BlockPage {
  // Identity within the task; stored pages without one read as "p" and their position.
  QString id;
  QString title;
  // The page this one is nested under; none at the top level (under the main page).
  std::optional<QString> parentId;
  // The page's notes; a line may start with "#" marks for a heading.
  QString description;
  // The JSON list of checklist items.
  QString checklistJson = QStringLiteral("[]");
  // The canvas content text.
  std::optional<QString> canvasStrokesJson;
  // The page-layout text.
  std::optional<QString> blocksJson;

  // Keys "i", "t", "u", "d", "c", "k", "p", each only when the page has it ("d", "c" always).
  Json toJson() const;
  // An object whose seven keys hold texts or null; anything else is a type error.
  static Result<BlockPage> fromJson(const Json& value, int position);
  // Id and title never change by copying; the clear flags win over given values.
  BlockPage copyWith(const BlockPageChanges& changes) const;

  // The checklist items read from checklistJson.
  Result<QList<ChecklistItem>> checklist() const;
  // The title, else the first heading among the blocks, else the first description line, else
  // "Page <number>". A block holding a value of the wrong type is a failure.
  Result<QString> headline(int number) const;
};

struct BlockPageChanges {
  std::optional<QString> description;
  std::optional<QString> checklistJson;
  std::optional<QString> canvasStrokesJson;
  std::optional<QString> blocksJson;
  std::optional<QString> parentId;
  bool clearParent = false;
  bool clearCanvas = false;
  bool clearBlocks = false;
};

// None or the empty text gives no pages; invalid JSON is a format error, and anything but an
// array of page objects is a type error.
Result<QList<BlockPage>> decodeAdditionalPages(const std::optional<QString>& text);
// The JSON array text of the pages, or none for an empty list.
std::optional<QString> encodeAdditionalPages(const QList<BlockPage>& pages);

}  // namespace nolvex
