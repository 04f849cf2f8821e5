/*
 * Keeps a task's fields in one normal form and reads their values as numbers. Both decode and
 * encode pass through clean, so the same name, order and duplicate rules hold whichever way the
 * fields travel.
 */
#include "models/task/TaskProperty.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "models/task/JsonLists.h"

namespace nolvex {

Json TaskProperty::toJson() const {
  Json json = Json::object();
  json["name"] = toUtf8(name);
  json["value"] = toUtf8(value);
  return json;
}

std::optional<TaskProperty> TaskProperty::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const QString name = normalizeName(jsonText(json, "name"));
  if (name.isEmpty()) return std::nullopt;
  return TaskProperty{name, jsonText(json, "value").trimmed()};
}

QString TaskProperty::normalizeName(const QString& name) {
  static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
  QString normal = name.trimmed().toLower();
  normal.replace(kSpaces, QStringLiteral(" "));
  return normal.left(kMaxNameLength);
}

// Names are compared after normalising, and a later field overwrites an earlier one: "Size" = 1
// followed by "size " = 2 leaves only "size" = 2. The map also supplies the order by name.
QList<TaskProperty> TaskProperty::clean(const QList<TaskProperty>& fields) {
  std::map<QString, QString> byName;
  for (const TaskProperty& field : fields) {
    const QString name = normalizeName(field.name);
    if (!name.isEmpty()) byName[name] = field.value.trimmed();
  }
  QList<TaskProperty> cleaned;
  for (const auto& [name, value] : byName) cleaned.append(TaskProperty{name, value});
  return cleaned;
}

QList<TaskProperty> TaskProperty::decode(const QString& text) {
  return clean(decodeJsonList<TaskProperty>(text, &TaskProperty::fromJson));
}

QString TaskProperty::encode(const QList<TaskProperty>& fields) {
  return encodeJsonList(clean(fields));
}

std::optional<double> TaskProperty::asNumber() const {
  static const QRegularExpression kInteger(QStringLiteral("^[+-]?(\\d+|0[xX][0-9a-fA-F]+)$"));
  static const QRegularExpression kReal(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  const QString text = value.trimmed();
  if (kInteger.match(text).hasMatch()) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits = text;
    // The sign is taken off first because the prefix test and the unsigned conversion need bare
    // digits: "-0x10" becomes "0x10", then 16, then -16.
    if (digits.startsWith(QLatin1Char('+')) || negative) digits.remove(0, 1);
    bool ok = false;
    const double magnitude = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                 ? static_cast<double>(digits.mid(2).toULongLong(&ok, 16))
                                 : static_cast<double>(digits.toULongLong(&ok, 10));
    if (ok) return negative ? -magnitude : magnitude;
  }
  if (!kReal.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const double number = text.toDouble(&ok);
  return ok ? std::optional<double>(number) : std::nullopt;
}

}  // namespace nolvex
