#pragma once
// The built-in list of 65 animated emoji stickers and its search, in the list's order.

#include <vector>

#include "utils/stickers/Sticker.h"

namespace nolvex {

class NotoAnimatedEmoji {
 public:
  static constexpr int kCount = 65;

  // Every sticker in list order, with its picture on the build's sticker image host.
  static const std::vector<Sticker>& all();
  // The stickers that match the query, in list order; the empty query answers all of them.
  static std::vector<Sticker> search(const QString& query);
};

}  // namespace nolvex
