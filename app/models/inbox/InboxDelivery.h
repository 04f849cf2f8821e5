#pragma once
// What arrives in the user's web inbox, parsed: an answer to one of the user's hosted forms, or a
// task sent by one of the user's automations with a personal token.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/Json.h"
#include "models/webapi/InboxItem.h"

namespace nolvex {

// Field name to text, in payload order.
using FormValues = std::vector<std::pair<QString, QString>>;

struct FormResponse {
  QString id;
  QString formTitle;
  // The task whose collection should receive the answer; empty for none.
  QString target;
  // Never empty.
  QString title;
  FormValues values;

  // The values to set as fields of a row: those whose trimmed value is neither empty nor the
  // title.
  FormValues properties() const;

  bool operator==(const FormResponse&) const = default;
};

struct ApiTask {
  QString id;
  // Never empty.
  QString title;
  QString notes;
  // Local time; none puts the task in the tray.
  std::optional<QDateTime> start;
  // 1 to 1440.
  std::optional<qint64> minutes;
  QStringList tags;
  // The automation that sent it.
  QString via;

  bool operator==(const ApiTask&) const = default;
};

struct InboxDelivery {
  std::variant<FormResponse, ApiTask> kind;

  QString id() const;
  // A form answer for a source beginning "form:", a task for "api:"; none for any other source
  // or an empty title. Texts and counts are capped: titles at 200 characters, field names and
  // tags at 100, values at 2000, notes at 10,000; at most 50 values and 20 tags.
  static std::optional<InboxDelivery> from(const QString& id, const QString& source,
                                           const Json& payload);
  static std::optional<InboxDelivery> from(const InboxItem& item);

  bool operator==(const InboxDelivery&) const = default;
};

}  // namespace nolvex
