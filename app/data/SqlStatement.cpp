#include "data/SqlStatement.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <memory>

#include "data/StatementCache.h"

namespace nolvex {
namespace {

// Texts up to this many bytes are kept once read, to be shared by the rows that repeat them.
constexpr int kShortTextBytes = 16;
constexpr int kShortTextSlotBits = 8;

struct ShortText {
  int size = -1;
  std::array<char, kShortTextBytes> bytes{};
  QString text;
};

// Many rows hold the same short texts (an empty list "[]", a state, a lane's name): each is
// decoded once on a thread and then shared, instead of allocated and decoded again each row.
QString sharedShortText(const char* bytes, int size) {
  thread_local const auto kept =
      std::make_unique<std::array<ShortText, size_t{1} << kShortTextSlotBits>>();
  quint32 hash = 2166136261u;
  for (int i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  ShortText& slot = (*kept)[hash >> (32 - kShortTextSlotBits)];
  if (slot.size != size || std::memcmp(slot.bytes.data(), bytes, static_cast<size_t>(size)) != 0) {
    slot.text = QString::fromUtf8(bytes, size);
    std::memcpy(slot.bytes.data(), bytes, static_cast<size_t>(size));
    slot.size = size;
  }
  return slot.text;
}

// The text of UTF-8 bytes: the empty text, a short one shared, others decoded.
QString textOfBytes(const char* bytes, int size) {
  if (size == 0) return QStringLiteral("");
  if (size <= kShortTextBytes) return sharedShortText(bytes, size);
  return QString::fromUtf8(bytes, size);
}

}  // namespace

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : cache_(other.cache_), entry_(other.entry_), changes_(other.changes_) {
  other.entry_ = nullptr;
}

SqlStatement::~SqlStatement() {
  if (entry_) cache_->release(entry_);
}

bool SqlStatement::readsOnly() const {
  return sqlite3_stmt_readonly(entry_->statement) != 0;
}

Status SqlStatement::bind(const SqlBinds& binds) {
  sqlite3_stmt* statement = entry_->statement;
  const int expected = sqlite3_bind_parameter_count(statement);
  if (expected != static_cast<int>(binds.size())) {
    return Status::failure(QStringLiteral("the statement takes %1 values, %2 were given")
                               .arg(expected)
                               .arg(binds.size()));
  }
  sqlite3_clear_bindings(statement);
  entry_->boundTexts.clear();
  for (int i = 0; i < expected; ++i) {
    const SqlValue& value = binds[static_cast<size_t>(i)];
    int rc = SQLITE_OK;
    switch (value.kind()) {
      case SqlValue::Kind::Null:
        rc = sqlite3_bind_null(statement, i + 1);
        break;
      case SqlValue::Kind::Integer:
        rc = sqlite3_bind_int64(statement, i + 1, value.toInteger());
        break;
      case SqlValue::Kind::Real:
        rc = sqlite3_bind_double(statement, i + 1, value.toReal());
        break;
      case SqlValue::Kind::Text: {
        const QByteArray& utf8 = entry_->boundTexts.emplace_back(value.toText().toUtf8());
        rc = sqlite3_bind_text(statement, i + 1, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_STATIC);
        break;
      }
      case SqlValue::Kind::Blob: {
        const QByteArray& bytes = entry_->boundTexts.emplace_back(*value.blob());
        rc = sqlite3_bind_blob(statement, i + 1, bytes.constData(), static_cast<int>(bytes.size()),
                               SQLITE_STATIC);
        break;
      }
    }
    if (rc != SQLITE_OK) {
      return Status::failure(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
    }
  }
  return Status::success();
}

Result<bool> SqlStatement::step() {
  sqlite3_stmt* statement = entry_->statement;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return Result<bool>::success(true);
  if (rc == SQLITE_DONE) {
    if (!entry_->writes.isEmpty()) {
      changes_ = sqlite3_changes(sqlite3_db_handle(statement));
      cache_->noteWrite(*entry_, changes_);
    }
    sqlite3_reset(statement);
    return Result<bool>::success(false);
  }
  const QString error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement)));
  sqlite3_reset(statement);
  return Result<bool>::failure(error);
}

int SqlStatement::columnCount() const {
  return sqlite3_column_count(entry_->statement);
}

QString SqlStatement::columnName(int index) const {
  return QString::fromStdString(entry_->columnNames.at(static_cast<size_t>(index)));
}

int SqlStatement::columnIndex(std::string_view name) const {
  const auto& names = entry_->columnNames;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool SqlStatement::isNull(int index) const {
  return sqlite3_column_type(entry_->statement, index) == SQLITE_NULL;
}

qint64 SqlStatement::integer(int index) const {
  return sqlite3_column_int64(entry_->statement, index);
}

double SqlStatement::real(int index) const {
  return sqlite3_column_double(entry_->statement, index);
}

QString SqlStatement::text(int index) const {
  // One call for the column, then the value's own cheap accessors (the connection is used by one
  // thread, so the unprotected value is safe to read). Stored text is taken where it lies (the
  // file's text is UTF-8): asking for it as text would first copy it to add a terminating zero.
  // A number is written out as text, as asking for text does; NULL gives a null text.
  sqlite3_value* value = sqlite3_column_value(entry_->statement, index);
  const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
  if (!bytes && sqlite3_value_type(value) == SQLITE_NULL) return QString();
  return textOfBytes(bytes, sqlite3_value_bytes(value));
}

QByteArray SqlStatement::blob(int index) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(entry_->statement, index));
  return QByteArray(bytes, sqlite3_column_bytes(entry_->statement, index));
}

SqlValue SqlStatement::value(int index) const {
  switch (sqlite3_column_type(entry_->statement, index)) {
    case SQLITE_INTEGER:
      return SqlValue(integer(index));
    case SQLITE_FLOAT:
      return SqlValue(real(index));
    case SQLITE_TEXT:
      return SqlValue(text(index));
    case SQLITE_BLOB:
      return SqlValue(blob(index));
    default:
      return SqlValue();
  }
}

}  // namespace nolvex
