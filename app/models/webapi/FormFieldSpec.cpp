/*
 * Converts form questions to and from JSON and derives them from a collection's columns. One table
 * ties each kind to its stored name and its label, and the lookups in both directions go through
 * it. Reading is lenient: only a missing name rejects a question, and other unusable members fall
 * back to defaults. Deriving questions asks the schema for each column's kind and choices.
 */
#include "models/webapi/FormFieldSpec.h"

#include <QSet>
#include <array>

#include "models/task/PropertySchema.h"
#include "models/task/TaskProperty.h"

namespace nolvex {

namespace {

struct FormFieldKindText {
  FormFieldKind kind;
  const char* name;
  const char* label;
};

// The entries must stand in the order of FormFieldKind, because formFieldKindTextOf uses the enum
// value as the index. A new kind needs its entry at the same position.
constexpr std::array<FormFieldKindText, 7> kFormFieldKindTexts{{
    {FormFieldKind::text, "text", "Short answer"},
    {FormFieldKind::longText, "longText", "Long answer"},
    {FormFieldKind::number, "number", "Number"},
    {FormFieldKind::email, "email", "Email"},
    {FormFieldKind::date, "date", "Date"},
    {FormFieldKind::choice, "choice", "Pick one"},
    {FormFieldKind::yesNo, "yesNo", "Yes or no"},
}};

const FormFieldKindText& formFieldKindTextOf(FormFieldKind kind) {
  return kFormFieldKindTexts[static_cast<std::size_t>(kind)];
}

}  // namespace

QString formFieldKindName(FormFieldKind kind) {
  return QLatin1String(formFieldKindTextOf(kind).name);
}

// The match is exact, case included: "longtext" is unknown and gives text.
FormFieldKind formFieldKindFromName(const QString& name) {
  for (const FormFieldKindText& entry : kFormFieldKindTexts) {
    if (name == QLatin1String(entry.name)) return entry.kind;
  }
  return FormFieldKind::text;
}

QString formFieldKindLabel(FormFieldKind kind) {
  return QLatin1String(formFieldKindTextOf(kind).label);
}

Json FormFieldSpec::toJson() const {
  Json json = Json::object();
  json["name"] = toUtf8(name);
  json["kind"] = toUtf8(formFieldKindName(kind));
  json["required"] = required;
  // Leaving out an empty list loses nothing, since fromJson reads a missing "options" as empty.
  if (!options.isEmpty()) {
    Json list = Json::array();
    for (const QString& option : options) list.push_back(toUtf8(option));
    json["options"] = std::move(list);
  }
  return json;
}

std::optional<FormFieldSpec> FormFieldSpec::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto name = json.find("name");
  if (name == json.end() || !name->is_string()) return std::nullopt;
  FormFieldSpec spec;
  spec.name = fromUtf8(name->get_ref<const std::string&>());
  // A missing or non-text kind keeps the default, text.
  const auto kind = json.find("kind");
  if (kind != json.end() && kind->is_string()) {
    spec.kind = formFieldKindFromName(fromUtf8(kind->get_ref<const std::string&>()));
  }
  const auto required = json.find("required");
  spec.required = required != json.end() && required->is_boolean() && required->get<bool>();
  const auto options = json.find("options");
  if (options != json.end() && options->is_array()) {
    for (const Json& option : *options) {
      if (option.is_string()) spec.options.append(fromUtf8(option.get_ref<const std::string&>()));
    }
  }
  return spec;
}

FormFieldSpec FormFieldSpec::copyWith(bool newRequired) const {
  FormFieldSpec copy = *this;
  copy.required = newRequired;
  return copy;
}

QList<FormFieldSpec> FormFieldSpec::forCollection(const QStringList& columns,
                                                  const PropertySchema& schema) {
  // This first question counts towards kMaxCollectionFields, so at most 19 columns follow.
  QList<FormFieldSpec> fields{{QStringLiteral("Name"), FormFieldKind::text, true, {}}};
  // Holds lower-case names; starting with "name" keeps a column called "Name" from repeating the
  // first question.
  QSet<QString> seen{QStringLiteral("name")};
  for (const QString& column : columns) {
    if (fields.size() >= kMaxCollectionFields) break;
    const QString name = column.trimmed();
    if (name.isEmpty() || seen.contains(name.toLower())) continue;
    // Recorded before the kind is known, so a skipped relation column still blocks a later column
    // of the same name.
    seen.insert(name.toLower());
    // The normalized name serves only the schema lookups; the question shows the trimmed column
    // name.
    const QString normal = TaskProperty::normalizeName(name);
    const PropertyKind kind = schema.kindOf(normal);
    if (kind == PropertyKind::relation) continue;
    FormFieldSpec field{name, FormFieldKind::text, false, {}};
    switch (kind) {
      case PropertyKind::number:
        field.kind = FormFieldKind::number;
        break;
      case PropertyKind::date:
        field.kind = FormFieldKind::date;
        break;
      case PropertyKind::checkbox:
        field.kind = FormFieldKind::yesNo;
        break;
      case PropertyKind::select:
        field.options = schema.optionsFor(normal).mid(0, kMaxChoices);
        // A select without options stays a short answer, as there would be nothing to pick. With
        // 45 options the first 30 are offered.
        if (!field.options.isEmpty()) field.kind = FormFieldKind::choice;
        break;
      case PropertyKind::text:
      case PropertyKind::url:
      // Relations were skipped above; the case is listed so that the switch names every kind it
      // may meet without a default.
      case PropertyKind::relation:
        break;
    }
    fields.append(std::move(field));
  }
  return fields;
}

}  // namespace nolvex
