#pragma once
// The receiver of a live query: its current result at once, then a new one after each turn of the
// event loop in which a table it reads was written.

#include <functional>

#include "core/Result.h"

namespace nolvex {

template <class T>
using WatchReceiver = std::function<void(Result<T>)>;

}  // namespace nolvex
