#pragma once
// The rows of one small table kept between reads and read again whole only after a write to the
// table, for readers that ask for them many times between writes.

#include <QString>
#include <functional>
#include <vector>

#include "core/Result.h"
#include "data/TableFollower.h"

namespace nolvex {

template <class Row>
class KeptRows {
 public:
  using Read = std::function<Result<std::vector<Row>>()>;

  KeptRows(AppDatabase& db, const QString& table, Read read)
      : follower_(db, table), read_(std::move(read)) {}

  // The rows as the database holds them now.
  Result<const std::vector<Row>*> current() {
    using Outcome = Result<const std::vector<Row>*>;
    const auto catchup = follower_.catchup();
    if (!catchup) return Outcome::failure(catchup.error());
    if (!catchup->current) {
      auto rows = read_();
      if (!rows) return Outcome::failure(rows.error());
      rows_ = std::move(rows).value();
      ++readings_;
      follower_.caughtUp();
    }
    return Outcome::success(&rows_);
  }
  // How many times the rows were read: what was worked out from them stands while it stays.
  quint64 readings() const { return readings_; }

 private:
  TableFollower follower_;
  Read read_;
  std::vector<Row> rows_;
  quint64 readings_ = 0;
};

}  // namespace nolvex
