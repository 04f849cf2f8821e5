#pragma once
// The rows of one small table with a lower-case text of each, kept between searches and read
// again whole after any write to the table, that finds the rows whose text passes a search
// without testing every text.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Result.h"
#include "data/KeptRows.h"
#include "state/search/SearchTexts.h"
#include "state/search/WordIndex.h"

namespace nolvex {

template <class Row>
class KeptTexts {
 public:
  using Read = typename KeptRows<Row>::Read;
  using TextOf = std::function<QString(const Row&)>;

  KeptTexts(AppDatabase& db, const QString& table, Read read, TextOf textOf)
      : rows_(db, table, std::move(read)), textOf_(std::move(textOf)) {}

  // The rows, in the order read, whose text holds every word within its typos (as written
  // included).
  Result<std::vector<const Row*>> near(const QStringList& words) {
    using Outcome = Result<std::vector<const Row*>>;
    auto rows = rows_.current();
    if (!rows) return Outcome::failure(rows.error());
    if (indexed_ != rows_.readings()) {
      texts_.clear();
      index_.clear();
      for (const Row& row : **rows) index_.add(texts_.emplace_back(textOf_(row)));
      indexed_ = rows_.readings();
    }
    std::vector<const Row*> found;
    for (const int number : index_.nearAll(words)) {
      if (SearchTexts::fuzzyContainsAll(texts_[size_t(number)], words)) {
        found.push_back(&(**rows)[size_t(number)]);
      }
    }
    return Outcome::success(std::move(found));
  }

 private:
  KeptRows<Row> rows_;
  TextOf textOf_;
  // The readings of the rows the texts and index were made from.
  quint64 indexed_ = 0;
  std::vector<QString> texts_;
  WordIndex index_;
};

}  // namespace nolvex
