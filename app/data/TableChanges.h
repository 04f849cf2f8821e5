#pragma once
// The tables written since the last change notice, kept per open transaction level.

#include <QSet>
#include <QString>
#include <vector>

namespace nolvex {

class TableChanges {
 public:
  // A transaction (or savepoint) begins: its writes wait for its commit.
  void begin() { levels_.emplace_back(); }
  // The innermost level commits: its writes join the level around it, or become committed.
  void commit();
  // The innermost level rolls back: its writes are forgotten.
  void rollback();
  void record(const QSet<QString>& tables);

  bool hasCommitted() const { return !committed_.isEmpty(); }
  QSet<QString> takeCommitted();

 private:
  std::vector<QSet<QString>> levels_;
  QSet<QString> committed_;
};

}  // namespace nolvex
