/*
 * Turns an agent's JSON arguments into a new page block. _buildContentBlock drives the rest,
 * calling one reader per argument. The optional readers give an empty result when their argument
 * is missing or null, and malformed input that a reader does not tolerate raises an exception, so
 * no half-filled block is returned. The list readers share optionalArray for the missing, null and
 * wrong-type cases, and refuseEntry for a bad element. Kinds and answer types are matched by name
 * against the lists kept here.
 */
#include "mcp/tools/PageBlockInput.h"

#include <QUuid>
#include <algorithm>
#include <array>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "models/page/PageBlockDescriptor.h"

namespace nolvex::PageBlockInput {

namespace {

constexpr std::array<QuestionType, 7> kAgentQuestionTypes = {
    QuestionType::text,   QuestionType::longText,   QuestionType::number, QuestionType::date,
    QuestionType::choice, QuestionType::checkboxes, QuestionType::yesNo};

// The argument's array, nothing when it is missing or null, or the refusal.
const Json* optionalArray(const Json& args, const char* key, const char* refusal) {
  const auto found = args.find(key);
  if (found == args.end() || found->is_null()) return nullptr;
  if (!found->is_array()) throw RpcInvalidParams(QString::fromUtf8(refusal));
  // Points into args instead of copying, so the result may be used only while args is alive.
  return &*found;
}

[[noreturn]] void refuseEntry(const char* key, size_t index, const char* rule) {
  // The index counts from zero: a bad second entry in "checks" reads "checks[1] must be an
  // object".
  throw RpcInvalidParams(
      QStringLiteral("%1[%2] %3").arg(QLatin1String(key)).arg(index).arg(QString::fromUtf8(rule)));
}

QString cellText(const Json& cell) {
  if (cell.is_null()) return QString();
  // Strings are taken directly because dump would add quotes and escapes. Other values use their
  // JSON text, so 5 becomes "5" and true becomes "true".
  if (cell.is_string()) return fromUtf8(cell.get_ref<const std::string&>());
  return fromUtf8(cell.dump());
}

}  // namespace

const QList<PageBlockKind>& contentKinds() {
  // Built once on first use and then shared, so the returned reference stays valid. A kind needs a
  // rank above zero to get in, and equal ranks keep the order of PageBlockKindX::all() because the
  // sort is stable.
  static const QList<PageBlockKind> kinds = [] {
    QList<PageBlockKind> offered;
    for (PageBlockKind kind : PageBlockKindX::all()) {
      if (PageBlockDescriptors::of(kind).agentRank > 0) offered.append(kind);
    }
    std::stable_sort(offered.begin(), offered.end(), [](PageBlockKind a, PageBlockKind b) {
      return PageBlockDescriptors::of(a).agentRank < PageBlockDescriptors::of(b).agentRank;
    });
    return offered;
  }();
  return kinds;
}

PageBlockKind _requiredContentKind(const Json& args) {
  return TaskTools::oneOf(contentKinds(), PageBlockKindX::name, requiredString(args, "kind"),
                          "kind");
}

QStringList _optionalStringList(const Json& args) {
  QStringList lines;
  const Json* list = optionalArray(args, "links", "\"links\" must be an array of strings");
  if (!list) return lines;
  for (const Json& entry : *list) {
    if (entry.is_string()) lines << fromUtf8(entry.get_ref<const std::string&>());
  }
  return lines;
}

QList<PageBlockCheck> _optionalChecks(const Json& args) {
  QList<PageBlockCheck> checks;
  const Json* list = optionalArray(args, "checks", "\"checks\" must be an array of {text, done}");
  if (!list) return checks;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    if (!entry.is_object()) refuseEntry("checks", i, "must be an object");
    const auto text = entry.find("text");
    // The iterator must be compared with end before it is dereferenced, which the order of the &&
    // ensures. Missing, non-string and blank texts all become an empty string, so the single test
    // below refuses all three.
    const QString trimmed = text != entry.end() && text->is_string()
                                ? fromUtf8(text->get_ref<const std::string&>()).trimmed()
                                : QString();
    if (trimmed.isEmpty()) refuseEntry("checks", i, "needs a non-empty \"text\"");
    const auto done = entry.find("done");
    checks << PageBlockCheck{trimmed,
                             done != entry.end() && done->is_boolean() && done->get<bool>()};
  }
  return checks;
}

PageTable _optionalGrid(const Json& args) {
  PageTable grid;
  const Json* rows = optionalArray(args, "cells", "\"cells\" must be an array of rows");
  if (!rows) return grid;
  for (size_t i = 0; i < rows->size(); ++i) {
    const Json& row = (*rows)[i];
    if (!row.is_array()) refuseEntry("cells", i, "must be an array of cells");
    QStringList cells;
    // Rows keep their own lengths, with no padding: [["a", 1], [null]] becomes a row of "a" and
    // "1" and a row with one empty cell.
    for (const Json& cell : row) cells << cellText(cell);
    grid << cells;
  }
  return grid;
}

QList<PageBlockBar> _optionalBars(const Json& args) {
  QList<PageBlockBar> bars;
  const Json* list = optionalArray(args, "bars", "\"bars\" must be an array of {label, value}");
  if (!list) return bars;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    if (!entry.is_object()) refuseEntry("bars", i, "must be an object");
    const auto label = entry.find("label");
    const auto value = entry.find("value");
    // Only the label's type is tested, so an empty label passes. Integers and fractions both count
    // as numbers and are converted to double.
    if (label == entry.end() || !label->is_string() || value == entry.end() ||
        !value->is_number()) {
      refuseEntry("bars", i, "needs a \"label\" string and a numeric \"value\"");
    }
    bars << PageBlockBar{fromUtf8(label->get_ref<const std::string&>()), value->get<double>()};
  }
  return bars;
}

std::optional<QuestionType> _optionalQuestionType(const Json& args) {
  const auto found = args.find("questionType");
  if (found == args.end() || found->is_null()) return std::nullopt;
  // Anything but one of the names, a non-text included, is answered with the list of names.
  const QString text =
      found->is_string() ? fromUtf8(found->get_ref<const std::string&>()) : QString();
  return TaskTools::oneOf(kAgentQuestionTypes, QuestionTypeX::name, text, "questionType");
}

PageBlock _buildContentBlock(const Json& args) {
  PageBlock block;
  // The order of these statements decides which error the agent sees: with both "checks" and
  // "cells" malformed, "checks" is reported. The kind does not limit the other arguments, so
  // "bars" are checked and stored whatever the kind is.
  block.kind = _requiredContentKind(args);
  block.title = optionalString(args, "title").value_or(QString());
  block.body = optionalString(args, "body").value_or(QString());
  block.links = _optionalStringList(args);
  block.checks = _optionalChecks(args);
  block.cells = _optionalGrid(args);
  block.bars = _optionalBars(args);
  if (const auto imagePath = optionalString(args, "imagePath")) block.image.path = *imagePath;
  block.space = optionalDouble(args, "space").value_or(PageBlock::kDefaultSpace);
  block.question = _optionalQuestionType(args).value_or(QuestionType::text);
  block.totals = optionalBool(args, "totals").value_or(false);
  block.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return block;
}

}  // namespace nolvex::PageBlockInput
