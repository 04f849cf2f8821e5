#pragma once
// One question of a hosted public form, its kind, and the questions a collection's columns give.

#include <QString>
#include <QStringList>
#include <QList>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct PropertySchema;

// Sent and stored by its name; an unknown name reads as text.
enum class FormFieldKind { text, longText, number, email, date, choice, yesNo };

QString formFieldKindName(FormFieldKind kind);
FormFieldKind formFieldKindFromName(const QString& name);
// What the form dialog calls the kind: "Short answer", "Pick one", …
QString formFieldKindLabel(FormFieldKind kind);

struct FormFieldSpec {
  // At most this many questions for a collection, "Name" included.
  static constexpr int kMaxCollectionFields = 20;
  // At most this many choices for one pick-one question.
  static constexpr int kMaxChoices = 30;

  QString name;
  FormFieldKind kind = FormFieldKind::text;
  bool required = false;
  QStringList options;

  // "name", "kind", "required", then "options" only when there are some.
  Json toJson() const;
  // Needs a text "name"; "required" only when exactly true; text members of "options" only.
  static std::optional<FormFieldSpec> fromJson(const Json& json);
  FormFieldSpec copyWith(bool newRequired) const;

  // A required short answer "Name", then one question per usable column: blank names, repeats
  // (case-insensitively, "name" included) and task-link columns are skipped.
  static QList<FormFieldSpec> forCollection(const QStringList& columns,
                                            const PropertySchema& schema);

  bool operator==(const FormFieldSpec&) const = default;
};

}  // namespace nolvex
