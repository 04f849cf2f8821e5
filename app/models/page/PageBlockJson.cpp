/*
 * Converts blocks to and from compact JSON with short keys. Reading runs from the stored text
 * through readPageBlockArray to readPageBlock, which reaches nested blocks through readChildren.
 * The readers may throw on a wrong type, and PageBlock::fromJson and decodePageBlocks turn that
 * into a failed Result. Writing goes the same way back and leaves out most values that equal their
 * defaults, so each fallback used in reading has to match what writing omits.
 */
#include <algorithm>

#include "core/JsonRead.h"
#include "models/page/PageBlock.h"
#include "models/page/PageBlockReading.h"

namespace nolvex {

namespace {

Json textArray(const QStringList& texts) {
  Json array = Json::array();
  for (const QString& text : texts) array.push_back(toUtf8(text));
  return array;
}

// A missing member, the number 1 and the text "true" all read as false, without an error.
bool isTrue(const Json& object, const char* key) {
  const Json* value = jsonMember(object, key);
  return value && value->is_boolean() && value->get<bool>();
}

// Entries that are not objects or give no "t" are dropped; a missing or non-boolean "d" leaves the
// check open.
QList<PageBlockCheck> readChecks(const Json* value) {
  QList<PageBlockCheck> checks;
  if (!value || !value->is_array()) return checks;
  for (const Json& entry : *value) {
    if (!entry.is_object()) continue;
    const auto text = readText(entry, "t");
    if (!text) continue;
    checks.append({*text, isTrue(entry, "d")});
  }
  return checks;
}

// Every entry appends a row, so the number of rows stays as stored; nothing here evens out their
// lengths.
PageTable readCells(const Json* value) {
  PageTable rows;
  if (!value || !value->is_array()) return rows;
  for (const Json& entry : *value) rows.append(textEntries(&entry));
  return rows;
}

QList<PageBlockBar> readBars(const Json* value) {
  QList<PageBlockBar> bars;
  if (!value || !value->is_array()) return bars;
  for (const Json& entry : *value) {
    if (auto bar = readPageBlockBar(entry)) bars.append(*bar);
  }
  return bars;
}

// The depth is that of the parent. A block at depth kMaxNesting is still read but comes back
// without children, which bounds the recursion and silently drops whatever is nested deeper.
QList<PageBlock> readChildren(const Json* value, int depth) {
  QList<PageBlock> children;
  if (depth >= PageBlock::kMaxNesting || !value || !value->is_array()) return children;
  for (const Json& entry : *value) {
    if (auto child = readPageBlock(entry, depth + 1)) children.append(*child);
  }
  return children;
}

}  // namespace

// A bar needs both its label and its number; with either one absent there is no bar, and readBars
// skips the entry.
std::optional<PageBlockBar> readPageBlockBar(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto label = readText(value, "l");
  const auto number = readNumber(value, "v");
  if (!label || !number) return std::nullopt;
  return PageBlockBar{*label, *number};
}

// Only the id is required. Other absent members take a fallback, so a block holding nothing but
// "id" reads as an empty heading. Ids are not checked for duplicates.
std::optional<PageBlock> readPageBlock(const Json& value, int depth) {
  if (!value.is_object()) return std::nullopt;
  const auto id = readText(value, "id");
  if (!id) return std::nullopt;
  PageBlock block;
  block.id = *id;
  // An unknown kind name becomes heading here, and the next toJson() then writes "heading" in its
  // place.
  block.kind = PageBlockKindX::parse(readText(value, "k"));
  block.title = readText(value, "t").value_or(QString());
  block.body = readText(value, "b").value_or(QString());
  block.links = textEntries(jsonMember(value, "l"));
  block.checks = readChecks(jsonMember(value, "c"));
  block.cells = readCells(jsonMember(value, "g"));
  block.bars = readBars(jsonMember(value, "r"));
  block.hidden = isTrue(value, "h");
  block.totals = isTrue(value, "tt");
  block.grow = isTrue(value, "x");
  block.children = readChildren(jsonMember(value, "ch"), depth);
  // A missing key is passed on as null, which PageFrame and PageImage read as their default. Both
  // are read for every kind, though toJson() writes each for one kind only.
  block.frame = PageFrame::fromJson(value.value("f", Json()));
  block.image = PageImage::fromJson(value.value("im", Json()));
  const Json* source = jsonMember(value, "src");
  if (source && source->is_string()) block.sourceId = fromUtf8(source->get<std::string>());
  block.question = QuestionTypeX::parse(readText(value, "qt"));
  const auto space = finiteNumber(jsonMember(value, "sp"));
  // Out-of-range numbers are pulled to the nearest limit, so 2 becomes 4 and 500 becomes 300; the
  // default applies only when there is no finite number.
  block.space = space ? std::clamp(*space, 4.0, 300.0) : PageBlock::kDefaultSpace;
  const Json* expanded = jsonMember(value, "ex");
  // Only a stored false collapses the block. A missing key or a value of another type leaves it
  // expanded, which matches toJson() writing the key only for false.
  block.expanded = !(expanded && expanded->is_boolean() && !expanded->get<bool>());
  return block;
}

// Callers check is_array() first, because looping over a JSON object would visit its member values
// as if they were blocks.
QList<PageBlock> readPageBlockArray(const Json& array) {
  QList<PageBlock> blocks;
  for (const Json& entry : array) {
    if (auto block = readPageBlock(entry, 0)) blocks.append(*block);
  }
  return blocks;
}

Json pageBlocksToJson(const QList<PageBlock>& blocks) {
  Json array = Json::array();
  for (const PageBlock& block : blocks) array.push_back(block.toJson());
  return array;
}

// The id and kind are always written. Values that belong to particular kinds are written only for
// those, so a spacer turned into a text block loses its custom space once it is saved and read
// again.
Json PageBlock::toJson() const {
  Json json = {{"id", toUtf8(id)}, {"k", toUtf8(PageBlockKindX::name(kind))}};
  if (!title.isEmpty()) json["t"] = toUtf8(title);
  if (!body.isEmpty()) json["b"] = toUtf8(body);
  if (!links.isEmpty()) json["l"] = textArray(links);
  if (!checks.isEmpty()) {
    Json array = Json::array();
    for (const PageBlockCheck& check : checks) array.push_back(check.toJson());
    json["c"] = std::move(array);
  }
  if (!cells.isEmpty()) {
    Json rows = Json::array();
    for (const QStringList& row : cells) rows.push_back(textArray(row));
    json["g"] = std::move(rows);
  }
  if (!bars.isEmpty()) {
    Json array = Json::array();
    for (const PageBlockBar& bar : bars) array.push_back(bar.toJson());
    json["r"] = std::move(array);
  }
  if (hidden) json["h"] = true;
  if (!children.isEmpty()) json["ch"] = pageBlocksToJson(children);
  if (kind == PageBlockKind::frame) {
    Json frameJson = frame.toJson();
    // A frame with default settings gives an empty object, and the key is then left out
    // altogether.
    if (!frameJson.empty()) json["f"] = std::move(frameJson);
  }
  if (kind == PageBlockKind::image) {
    Json imageJson = image.toJson();
    if (!imageJson.empty()) json["im"] = std::move(imageJson);
  }
  if (kind == PageBlockKind::spacer && space != kDefaultSpace) json["sp"] = space;
  if ((PageBlockKindX::isChart(kind) || kind == PageBlockKind::synced) && !sourceId.isEmpty()) {
    json["src"] = toUtf8(sourceId);
  }
  if (kind == PageBlockKind::question && question != QuestionType::text) {
    json["qt"] = toUtf8(QuestionTypeX::name(question));
  }
  if (kind == PageBlockKind::table && totals) json["tt"] = true;
  if (grow) json["x"] = true;
  if (kind == PageBlockKind::toggle && !expanded) json["ex"] = false;
  return json;
}

// There are two ways to get no block: a wrong type gives a failed Result, while a value that is no
// block, such as an array, gives a successful Result holding nothing.
Result<std::optional<PageBlock>> PageBlock::fromJson(const Json& value, int depth) {
  return catchJsonTypeErrors<std::optional<PageBlock>>([&] { return readPageBlock(value, depth); });
}

// An empty list gives no text at all instead of "[]", so callers can store it as an absent value.
std::optional<QString> encodePageBlocks(const QList<PageBlock>& blocks) {
  if (blocks.isEmpty()) return std::nullopt;
  return dumpJson(pageBlocksToJson(blocks));
}

Result<QList<PageBlock>> decodePageBlocks(const QString& text) {
  return decodeStoredJson<QList<PageBlock>>(text, [](const Json& json) {
    // Valid JSON that is not an array counts as a page without blocks, not as a failure.
    return json.is_array() ? readPageBlockArray(json) : QList<PageBlock>();
  });
}

}  // namespace nolvex
