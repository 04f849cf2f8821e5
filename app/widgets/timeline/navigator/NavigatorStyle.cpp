/*
 * Keeps two fixed sets of sizes and hands out one of them by reference. Both are function statics,
 * so widgets may keep a pointer to the result, and equal addresses mean the same preset.
 */
#include "widgets/timeline/navigator/NavigatorStyle.h"

namespace nolvex {

const NavigatorStyle& NavigatorStyle::forPreset(bool touch) {
  // The minimum window width leaves room for the body between both grips: 22 - 2 * 7 = 8 px here,
  // and 32 - 2 * 12 = 8 px for touch.
  static const NavigatorStyle desktop{.height = 18,
                                      .insetX = 8,
                                      .insetY = 4,
                                      .sliderMaxWidth = 240,
                                      .thumbRadius = 4.5,
                                      .markHeight = 6,
                                      .minWindowWidth = 22,
                                      .gripWidth = 7,
                                      .gripMarkHeight = 6,
                                      .zoomIconSize = 13};
  static const NavigatorStyle touchStyle{.height = 26,
                                         .insetX = 8,
                                         .insetY = 6,
                                         .sliderMaxWidth = 150,
                                         .thumbRadius = 6,
                                         .markHeight = 7,
                                         .minWindowWidth = 32,
                                         .gripWidth = 12,
                                         .gripMarkHeight = 8,
                                         .zoomIconSize = 15};
  return touch ? touchStyle : desktop;
}

}  // namespace nolvex
