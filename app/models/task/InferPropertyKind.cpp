/*
 * Picks one kind for a whole column of field values. The values are trimmed and tried against one
 * kind after another, and the first kind they all fit wins, so the order of the tests decides
 * between kinds that overlap.
 */
#include <QSet>
#include <QUrl>
#include <algorithm>

#include "models/links/BlockLink.h"
#include "models/task/PropertyKind.h"
#include "models/task/TaskProperty.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

constexpr int kMaxSelectOptions = 12;

// The special words match by exact spelling and count as numbers whatever asNumber makes of them.
bool isNumber(const QString& text) {
  static const QStringList kSpecial{QStringLiteral("NaN"), QStringLiteral("Infinity"),
                                    QStringLiteral("-Infinity"), QStringLiteral("+Infinity")};
  return kSpecial.contains(text) || TaskProperty{QString(), text}.asNumber().has_value();
}

bool isWebAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme();
  return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

}  // namespace

PropertyKind inferPropertyKind(const QStringList& values) {
  QStringList trimmed;
  QStringList filled;
  for (const QString& value : values) {
    trimmed.append(value.trimmed());
    if (!trimmed.last().isEmpty()) filled.append(trimmed.last());
  }
  // all_of is true for an empty list and a blank reads as unticked, so without this return a
  // column of blanks would become a checkbox.
  if (filled.isEmpty()) return PropertyKind::text;
  const auto every = [&](const QStringList& list, auto&& test) {
    return std::all_of(list.begin(), list.end(), test);
  };
  // Tests the blanks too, as unticked. "1" and "0" alone make a checkbox; adding "2" makes the
  // column a number.
  if (every(trimmed, [](const QString& v) { return asCheck(v).has_value(); })) {
    return PropertyKind::checkbox;
  }
  if (every(filled, isNumber)) return PropertyKind::number;
  if (every(filled, [](const QString& v) { return !isNumber(v) && readIsoDateTime(v); })) {
    return PropertyKind::date;
  }
  if (every(filled, [](const QString& v) { return BlockLink::parseAll(v).size() == 1; })) {
    return PropertyKind::relation;
  }
  if (every(filled, isWebAddress)) return PropertyKind::url;
  QSet<QString> distinct;
  for (const QString& value : filled) distinct.insert(value.toLower());
  // At least one value must repeat, ignoring case: "Red", "red", "Blue" are 2 distinct of 3 and
  // make a select, while "Red", "Blue" stay text.
  if (distinct.size() <= kMaxSelectOptions && distinct.size() < filled.size()) {
    return PropertyKind::select;
  }
  return PropertyKind::text;
}

}  // namespace nolvex
