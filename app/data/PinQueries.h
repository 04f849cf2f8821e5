#pragma once
// The reads, live query and writes over pins (notes pinned beside the timeline), as members of
// AppDatabase.

#include <QString>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/Pins.h"

namespace nolvex {

class AppDatabase;

using Pins = std::vector<Pin>;

class PinQueries {
 public:
  // Every pin, by position.
  Result<Pins> getAllPins();
  [[nodiscard]] DatabaseWatch watchPins(WatchReceiver<Pins> receiver);
  Status upsertPin(const PinsCompanion& row);
  // Sets the present columns of that pin; the number of rows changed.
  Result<int> updatePinFields(const QString& id, const PinsCompanion& fields);
  // Deletes the pin and leaves a tombstone for cloud sync.
  Status deletePinRow(const QString& id);

 protected:
  PinQueries() = default;
  ~PinQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
