#pragma once
// Test fixture: the application's database in a temporary support folder, opened on first use.

#include <QString>
#include <memory>

#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

class DatabaseFixture : public AppFixture {
 protected:
  AppDatabase& db() { return *container().read(databaseProvider); }
  QString databasePath() const { return supportFolder() + QStringLiteral("/tarpin.sqlite"); }

  // Runs a statement that must succeed.
  void run(const QString& sql, const SqlBinds& binds = {}) {
    const auto done = db().execute(sql, binds);
    ASSERT_TRUE(done.ok()) << done.error().toStdString();
  }
  qint64 integer(const QString& sql, const SqlBinds& binds = {}) {
    const auto value = db().selectValue(sql, binds);
    EXPECT_TRUE(value.ok()) << value.error().toStdString();
    return value.ok() ? value->toInteger() : -1;
  }
};

}  // namespace nolvex::testing
