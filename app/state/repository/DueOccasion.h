#pragma once
// An occasion to announce now: its occurrence, whether that lies ahead (a lead-up) or is today,
// and its marker row.

#include <QDateTime>

#include "data/tables/Markers.h"

namespace nolvex {

struct DueOccasion {
  QDateTime due;
  bool isLeadUp = false;
  Marker marker;
};

}  // namespace nolvex
