#pragma once
// The ten painted demos of the feature tour, one per stop, in stop order.

#include "core/EnumNames.h"

namespace nolvex {

enum class TourDemo { hello, create, resize, page, zoom, tools, top, search, themes, done };

inline constexpr EnumNames<TourDemo, 10> kTourDemoNames{
    {"hello", "create", "resize", "page", "zoom", "tools", "top", "search", "themes", "done"},
    TourDemo::hello};

}  // namespace nolvex
