#pragma once
// The rows of one small table with a lower-case text of each, kept between searches and read
// again whole after any write to the table, that finds the rows whose text passes a search
// without testing every text.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Result.h"
#include "data/TableFollower.h"
#include "state/search/SearchTexts.h"
#include "state/search/WordIndex.h"

namespace nolvex {

template <class Row>
class KeptTexts {
 public:
  using Read = std::function<Result<std::vector<Row>>()>;
  using TextOf = std::function<QString(const Row&)>;

  KeptTexts(AppDatabase& db, const QString& table, Read read, TextOf textOf)
      : follower_(db, table), read_(std::move(read)), textOf_(std::move(textOf)) {}

  // The rows, in the order read, whose text holds every word within its typos (as written
  // included).
  Result<std::vector<const Row*>> near(const QStringList& words) {
    using Outcome = Result<std::vector<const Row*>>;
    const auto catchup = follower_.catchup();
    if (!catchup) return Outcome::failure(catchup.error());
    if (!catchup->current) {
      auto rows = read_();
      if (!rows) return Outcome::failure(rows.error());
      rows_ = std::move(rows).value();
      texts_.clear();
      index_.clear();
      for (const Row& row : rows_) index_.add(texts_.emplace_back(textOf_(row)));
      follower_.caughtUp();
    }
    std::vector<const Row*> found;
    for (const int number : index_.nearAll(words)) {
      if (SearchTexts::fuzzyContainsAll(texts_[size_t(number)], words)) {
        found.push_back(&rows_[size_t(number)]);
      }
    }
    return Outcome::success(std::move(found));
  }

 private:
  TableFollower follower_;
  Read read_;
  TextOf textOf_;
  std::vector<Row> rows_;
  std::vector<QString> texts_;
  WordIndex index_;
};

}  // namespace nolvex
