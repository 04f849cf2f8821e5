/*
 * Reads and writes the stored JSON of a task's extra pages and works out a heading for each.
 * readPage serves both fromJson and decodeAdditionalPages and reports a wrong type by throwing, so
 * it has to run inside the wrappers they use, which turn the throw into a failed Result. The
 * checklist and block texts are carried as plain strings and parsed only when checklist or
 * headline asks for them.
 */
#include "models/page/BlockPage.h"

#include <QRegularExpression>

#include "core/JsonRead.h"
#include "models/page/PageBlockDescriptor.h"
#include "models/page/PageLayout.h"

namespace nolvex {

namespace {

constexpr qsizetype kHeadlineLength = 40;

// Longer texts become their first 39 code units (one fewer rather than half a surrogate pair),
// without trailing blanks, and "…".
QString clipHeadline(const QString& text) {
  if (text.size() <= kHeadlineLength) return text;
  // A text of 60 units keeps 39 and gains the ellipsis, which makes exactly 40. If the unit at
  // index 38 opens a surrogate pair, only 38 are kept.
  qsizetype cut = kHeadlineLength - 1;
  if (text.at(cut - 1).isHighSurrogate()) --cut;
  QString clipped = text.left(cut);
  while (!clipped.isEmpty() && clipped.back().isSpace()) clipped.chop(1);
  return clipped + QChar(0x2026);
}

// The first heading title among the stored blocks; unparsable text gives none, a wrong type
// inside a block is a failure.
Result<std::optional<QString>> firstHeading(const std::optional<QString>& blocksJson) {
  using Heading = std::optional<QString>;
  if (!blocksJson || blocksJson->isEmpty()) return Result<Heading>::success({});
  const Json parsed = parseJson(*blocksJson);
  // Unparsable block text counts as having no heading, so headline goes on to the description
  // instead of failing.
  if (parsed.is_discarded()) return Result<Heading>::success({});
  const auto layout = PageLayout::fromJson(parsed);
  if (!layout) return Result<Heading>::failure(layout.error());
  for (const PageBlock& block : layout->allBlocks()) {
    const QString title = block.title.trimmed();
    if (PageBlockDescriptors::of(block.kind).headline && !title.isEmpty()) {
      return Result<Heading>::success(title);
    }
  }
  return Result<Heading>::success({});
}

// The "#" marks are removed before the blank test: "## Plan" gives "Plan", while a line of only
// "##" ends up empty and is passed over for the next one.
std::optional<QString> firstDescriptionLine(const QString& description) {
  static const QRegularExpression marks(QStringLiteral("^\\s*#+\\s*"));
  for (QString line : description.split(QLatin1Char('\n'))) {
    line = line.remove(marks).trimmed();
    if (!line.isEmpty()) return line;
  }
  return std::nullopt;
}

BlockPage readPage(const Json& value, int position) {
  if (!value.is_object()) throw JsonTypeError("an extra page must be an object");
  BlockPage page;
  // The position counts from 0 when a list is decoded, so a first page without an id becomes "p0".
  // toJson then writes that id, which keeps it the same if the pages are later stored in another
  // order.
  page.id = readText(value, "i").value_or(QStringLiteral("p%1").arg(position));
  page.title = readText(value, "t").value_or(QString());
  page.parentId = readText(value, "u");
  page.description = readText(value, "d").value_or(QString());
  page.checklistJson = readText(value, "c").value_or(QStringLiteral("[]"));
  page.canvasStrokesJson = readText(value, "k");
  page.blocksJson = readText(value, "p");
  return page;
}

}  // namespace

Json BlockPage::toJson() const {
  Json json = Json::object();
  if (!id.isEmpty()) json["i"] = toUtf8(id);
  if (!title.isEmpty()) json["t"] = toUtf8(title);
  if (parentId) json["u"] = toUtf8(*parentId);
  json["d"] = toUtf8(description);
  json["c"] = toUtf8(checklistJson);
  if (canvasStrokesJson) json["k"] = toUtf8(*canvasStrokesJson);
  if (blocksJson) json["p"] = toUtf8(*blocksJson);
  return json;
}

Result<BlockPage> BlockPage::fromJson(const Json& value, int position) {
  return catchJsonTypeErrors<BlockPage>([&] { return readPage(value, position); });
}

BlockPage BlockPage::copyWith(const BlockPageChanges& changes) const {
  BlockPage copy = *this;
  if (changes.description) copy.description = *changes.description;
  if (changes.checklistJson) copy.checklistJson = *changes.checklistJson;
  if (changes.canvasStrokesJson) copy.canvasStrokesJson = changes.canvasStrokesJson;
  // An unset value in the changes means keep, so only a flag can empty an optional field. The
  // flags win because they are handled after the assignments.
  if (changes.clearCanvas) copy.canvasStrokesJson.reset();
  if (changes.blocksJson) copy.blocksJson = changes.blocksJson;
  if (changes.clearBlocks) copy.blocksJson.reset();
  if (changes.parentId) copy.parentId = changes.parentId;
  if (changes.clearParent) copy.parentId.reset();
  return copy;
}

Result<QList<ChecklistItem>> BlockPage::checklist() const {
  return decodeChecklist(checklistJson);
}

// The page's own title is returned in full, while a heading or description line is clipped. A
// failed read of the blocks ends the search, even when the description has a usable line.
Result<QString> BlockPage::headline(int number) const {
  const QString trimmedTitle = title.trimmed();
  if (!trimmedTitle.isEmpty()) return Result<QString>::success(trimmedTitle);
  const auto heading = firstHeading(blocksJson);
  if (!heading) return Result<QString>::failure(heading.error());
  if (*heading) return Result<QString>::success(clipHeadline(**heading));
  if (const auto line = firstDescriptionLine(description)) {
    return Result<QString>::success(clipHeadline(*line));
  }
  return Result<QString>::success(QStringLiteral("Page %1").arg(number));
}

Result<QList<BlockPage>> decodeAdditionalPages(const std::optional<QString>& text) {
  return decodeStoredJson<QList<BlockPage>>(text, [](const Json& json) {
    if (!json.is_array()) throw JsonTypeError("extra pages must be an array");
    QList<BlockPage> pages;
    int position = 0;
    // A throw from one entry abandons the whole list, so the caller gets either every page or a
    // failure.
    for (const Json& entry : json) pages.append(readPage(entry, position++));
    return pages;
  });
}

std::optional<QString> encodeAdditionalPages(const QList<BlockPage>& pages) {
  if (pages.isEmpty()) return std::nullopt;
  Json array = Json::array();
  for (const BlockPage& page : pages) array.push_back(page.toJson());
  return dumpJson(array);
}

}  // namespace nolvex
