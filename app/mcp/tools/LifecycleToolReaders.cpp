/*
 * Reads and checks the arguments of the lifecycle tools, and builds the short texts their replies
 * share. The argument readers that look into the JSON themselves start from lifecycleArgument,
 * which folds "missing" and "null" into one case; the rest lean on the shared readers. A required
 * value of the wrong shape ends in RpcInvalidParams, so a handler that reads its arguments before
 * it writes leaves the data untouched on bad input.
 */
#include <cmath>
#include <cstdint>

#include "data/tables/TaskBlocks.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/LifecycleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolNumberText.h"

namespace nolvex::LifecycleTools {

namespace {

// The argument's value, or nothing when it is missing or null.
const Json* lifecycleArgument(const Json& args, std::string_view key) {
  // Arguments that are no object at all count as missing, so each caller answers with its own
  // message.
  if (!args.is_object()) return nullptr;
  const auto it = args.find(std::string(key));
  if (it == args.end() || it->is_null()) return nullptr;
  // Points into args, so the result must not outlive them.
  return &*it;
}

// 2^32: the colours are the residues of the integers modulo this.
constexpr double kColorModulus = 4294967296.0;

}  // namespace

QStringList _requiredIdList(const Json& args) {
  const Json* value = lifecycleArgument(args, "ids");
  if (!value || !value->is_array() || value->empty()) {
    throw RpcInvalidParams(
        QStringLiteral("\"ids\" is required and must be a non-empty array of task ids"));
  }
  QStringList ids;
  // One element that is no string refuses the whole call; _optionalStringList skips such elements
  // instead. Ids are kept as sent, without trimming.
  for (const Json& element : *value) {
    if (!element.is_string())
      throw RpcInvalidParams(QStringLiteral("\"ids\" must be an array of strings"));
    ids << fromUtf8(element.get_ref<const std::string&>());
  }
  return ids;
}

quint32 _requiredColor(const Json& args) {
  const Json* value = lifecycleArgument(args, "color");
  const auto refuseColor = [] {
    throw RpcInvalidParams(QStringLiteral("\"color\" is required and must be an ARGB integer"));
  };
  // refuseColor throws whenever it is called, so value can be dereferenced below.
  if (!value || !value->is_number()) refuseColor();
  // Integers are reduced exactly, without passing through a double that would round them.
  if (value->is_number_unsigned()) return static_cast<quint32>(value->get<std::uint64_t>());
  // Tested after the unsigned case because is_number_integer is true for unsigned numbers too.
  // Going through uint64 wraps negatives: -7643914 becomes 4287323382.
  if (value->is_number_integer())
    return static_cast<quint32>(static_cast<std::uint64_t>(value->get<std::int64_t>()));
  const double real = value->get<double>();
  if (!std::isfinite(real)) refuseColor();
  // Truncating and reducing in doubles keeps every step exact and never converts a value out of
  // the range of the integer type.
  double low = std::fmod(std::trunc(real), kColorModulus);
  // fmod keeps the sign of its first operand. For -1.5, trunc gives -1 and the addition gives
  // 4294967295, which fits in quint32.
  if (low < 0) low += kColorModulus;
  return static_cast<quint32>(low);
}

TaskPriority _requiredPriority(const Json& args) {
  return TaskTools::oneOf(kTaskPriorityNames, requiredString(args, "priority"), "priority");
}

std::optional<QStringList> _optionalStringList(const Json& args, std::string_view key) {
  const Json* value = lifecycleArgument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_array()) {
    throw RpcInvalidParams(QStringLiteral("\"%1\" must be an array of strings").arg(fromUtf8(key)));
  }
  QStringList strings;
  for (const Json& element : *value) {
    if (element.is_string()) strings << fromUtf8(element.get_ref<const std::string&>());
  }
  return strings;
}

MinuteShift _requiredShift(const Json& args) {
  const double minutes = requiredDouble(
      args, "minutes", {-TaskTools::kMostShiftMinutes, TaskTools::kMostShiftMinutes});
  // Rounding happens on seconds: 1.5 minutes become 90 s and 90000 ms, and 0.01 minutes (0.6 s)
  // become 1 s.
  const double seconds = std::round(minutes * 60);
  constexpr qint64 kMillisecondsPerSecond = 1000;
  return {std::chrono::milliseconds(static_cast<qint64>(seconds) * kMillisecondsPerSecond),
          ToolNumberText::whole(minutes), std::round(minutes) == 1};
}

QString countOf(qint64 count, const char* noun) {
  return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun),
                                                  QLatin1String(count == 1 ? "" : "s"));
}

QString listLine(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  return (title.isEmpty() ? QStringLiteral("(untitled)") : title) + QStringLiteral("  [") +
         task.id + QLatin1Char(']');
}

}  // namespace nolvex::LifecycleTools
