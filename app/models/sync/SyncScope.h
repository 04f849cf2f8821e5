#pragma once
// Which task columns cloud sync carries between devices and which never leave this one.

#include <QString>
#include <optional>

#include "data/SyncRowQueries.h"

namespace nolvex {

enum class SyncFate {
  travels,    // sent in pushed rows and adopted from pulled rows
  staysHere,  // never sent, never written by an adopted row
};

struct SyncScope {
  // The fate of a task column; none for any other name, which never travels either way.
  static std::optional<SyncFate> fateOf(const QString& column);
  static bool travels(const QString& column) { return fateOf(column) == SyncFate::travels; }
  // Only the travelling columns of the row, in the row's own order.
  static SyncRow outbound(const SyncRow& row);
};

}  // namespace nolvex
