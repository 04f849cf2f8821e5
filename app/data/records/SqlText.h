#pragma once
// SQL text derived from a table description: creation, select lists and the three kinds of write.

#include <QString>
#include <QStringView>

#include "data/SqlValue.h"
#include "data/records/ColumnSpec.h"

namespace nolvex {

// An identifier in double quotes, inner quotes doubled.
QString quoteIdentifier(QStringView name);
QString quoteIdentifier(const char* name);

// "name" TYPE NULL|NOT NULL [DEFAULT literal] [CHECK ("name" IN (0, 1))]
QString columnDefinition(const ColumnSpec& column);
// CREATE TABLE IF NOT EXISTS "t" (<definitions>, PRIMARY KEY ("k"));
QString createTableSql(const TableSpec& table);
// ALTER TABLE "t" ADD COLUMN <definition>;
QString addColumnSql(const TableSpec& table, const ColumnSpec& column);

// The quoted columns of the table; with a prefix p, each as "p"."c" AS "p.c", for joins.
// Without a prefix the text is built once per table (one of the planner's own, which live as
// long as the program).
QString selectListSql(const TableSpec& table, QStringView prefix = {});
// SELECT <every column> FROM "t", built once per table like selectListSql's.
const QString& selectFromSql(const TableSpec& table);

// INSERT INTO "t" ("a", "b") VALUES (?, ?)
QString insertSql(const TableSpec& table, const ColumnValues& values);
// The insert, then ON CONFLICT (key) DO UPDATE SET each present non-key column from excluded,
// or DO NOTHING when only key columns are present.
QString upsertSql(const TableSpec& table, const ColumnValues& values);
// UPDATE "t" SET "a" = ?, "b" = ? WHERE <where>
QString updateSql(const TableSpec& table, const ColumnValues& values, const QString& where);

SqlBinds bindsOf(const ColumnValues& values);

}  // namespace nolvex
