#pragma once
// The page block readers that throw JsonTypeError, shared by the readers built on top of them
// (block lists, page layouts, headlines), which catch it once at their own boundary.

#include <optional>

#include "core/Json.h"
#include "models/page/PageBlock.h"

namespace nolvex {

std::optional<PageBlockBar> readPageBlockBar(const Json& value);
std::optional<PageBlock> readPageBlock(const Json& value, int depth);
// The entries of an array read as top-level blocks, those that give none skipped.
QList<PageBlock> readPageBlockArray(const Json& array);
Json pageBlocksToJson(const QList<PageBlock>& blocks);

}  // namespace nolvex
