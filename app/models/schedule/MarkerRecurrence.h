#pragma once
// How often a marker comes back: never (a plain marker), every year or every month.

#include <QString>

#include "core/EnumNames.h"

namespace nolvex {

enum class MarkerRecurrence { none, yearly, monthly };

inline constexpr EnumNames<MarkerRecurrence, 3> kMarkerRecurrenceNames{
    {"none", "yearly", "monthly"}, MarkerRecurrence::none};

struct MarkerRecurrenceX {
  // The value of that stored name; none for any other text.
  static MarkerRecurrence parse(const QString& name) {
    return kMarkerRecurrenceNames.fromName(name);
  }
  static QString name(MarkerRecurrence value) { return kMarkerRecurrenceNames.nameOf(value); }
};

}  // namespace nolvex
