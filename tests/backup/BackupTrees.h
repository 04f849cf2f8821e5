#pragma once
// Test helpers for backups: folder trees with set times and modes, small databases, archives
// made entry by entry, and whole-tree contents for byte-for-byte comparisons.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "utils/backup/BackupLayout.h"

namespace nolvex::testing {

// The planner's layout, with its database, both secret files and the folder lock.
BackupLayout plannerLayout();

// Writes bytes to root/relative (parents made), then sets mode and modification time.
QString writeTreeFile(const QString& root, const QString& relative, const QByteArray& bytes,
                      unsigned mode = 0644, qint64 modified = 1'700'000'001);
// A WAL database at path, marked as the planner's, with a table "item" of rows 1..count.
void writeItemDatabase(const QString& path, int count);
// The ids of table "item", in order; empty when it cannot be read.
std::vector<qint64> itemIds(const QString& path);
// Every file below root with its bytes and every folder with an empty value, by relative path.
std::map<QString, QByteArray> treeContents(const QString& root);
QByteArray fileBytes(const QString& path);
// The permission bits of what lies at path, links not followed.
unsigned unixMode(const QString& path);
// The entry names of an archive, as stored.
QStringList archiveNames(const QString& archive);

// A one-entry archive whose records claim the entry unpacks to claimedSize bytes; it holds
// almost nothing.
QString writeClaimingZip(const QString& path, const QString& name, quint64 claimedSize);

// An archive built entry by entry with raw names, for damaged and hostile cases.
class HandMadeZip {
 public:
  explicit HandMadeZip(QString path) : path_(std::move(path)) {}
  HandMadeZip& file(const QString& name, const QByteArray& bytes, unsigned mode = 0100644);
  HandMadeZip& folder(const QString& name, unsigned mode = 040755);
  HandMadeZip& link(const QString& name, const QByteArray& target);
  // Writes the archive and answers its path.
  QString write() const;

 private:
  struct Entry {
    QString name;
    QByteArray bytes;
    unsigned mode;
    bool isFolder;
  };
  QString path_;
  std::vector<Entry> entries_;
};

}  // namespace nolvex::testing
