/*
 * Answers questions about a block kind from its entry in PageBlockDescriptors, so names, labels,
 * icons and flags have a single source. Going from a stored name back to a kind searches the same
 * entries in declaration order. Picker groups have no such table and take their names from a
 * switch.
 */
#include "models/page/PageBlockKind.h"

#include "models/page/PageBlockDescriptor.h"

namespace nolvex {

namespace PageBlockKindX {

// Each index is cast to its kind, 0 to heading and 40 to countdown, which holds only while no
// enumerator is given an explicit value.
const std::array<PageBlockKind, kindCount>& all() {
  static constexpr auto kinds = []() {
    std::array<PageBlockKind, kindCount> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<PageBlockKind>(i);
    return all;
  }();
  return kinds;
}

QString icon(PageBlockKind kind) {
  return QString::fromLatin1(PageBlockDescriptors::of(kind).icon);
}

QString name(PageBlockKind kind) {
  return QString::fromLatin1(PageBlockDescriptors::of(kind).name);
}

// The fallback is an ordinary kind, so a caller cannot tell an unknown name from a stored
// "heading".
PageBlockKind parse(const std::optional<QString>& storedName) {
  if (!storedName) return PageBlockKind::heading;
  for (PageBlockKind kind : all()) {
    if (*storedName == QLatin1String(PageBlockDescriptors::of(kind).name)) return kind;
  }
  return PageBlockKind::heading;
}

// Labels are decoded as UTF-8, whereas names and icons must stay within Latin-1.
QString label(PageBlockKind kind) {
  return QString::fromUtf8(PageBlockDescriptors::of(kind).label);
}

PageBlockGroup group(PageBlockKind kind) {
  return PageBlockDescriptors::of(kind).group;
}

bool isChart(PageBlockKind kind) {
  return PageBlockDescriptors::of(kind).chart;
}

bool isPlacement(PageBlockKind kind) {
  return PageBlockDescriptors::of(kind).places.has_value();
}

QString describe(PageBlockKind kind) {
  return QStringLiteral("PageBlockKind.") + name(kind);
}

}  // namespace PageBlockKindX

namespace PageBlockGroupX {

QString name(PageBlockGroup group) {
  switch (group) {
    case PageBlockGroup::write:
      return QStringLiteral("write");
    case PageBlockGroup::show:
      return QStringLiteral("show");
    case PageBlockGroup::sign:
      return QStringLiteral("sign");
    case PageBlockGroup::page:
      return QStringLiteral("page");
  }
  // Reached only by a value outside the enumeration, since each group returns above.
  return QStringLiteral("write");
}

QString describe(PageBlockGroup group) {
  return QStringLiteral("PageBlockGroup.") + name(group);
}

}  // namespace PageBlockGroupX

}  // namespace nolvex
