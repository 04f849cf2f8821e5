#include "utils/import/ForeignText.h"

#include <QRegularExpression>

namespace nolvex::ForeignImport {

QList<QStringList> splitCsv(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  const QString source = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < source.size() && source[i + 1] == u'"') {
          cell += u'"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
      continue;
    }
    if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row << cell;
      cell.clear();
    } else if (c == u'\n') {
      row << cell;
      cell.clear();
      rows << row;
      row.clear();
    } else if (c != u'\r') {
      cell += c;
    }
  }
  if (!cell.isEmpty() || !row.isEmpty()) {
    row << cell;
    rows << row;
  }
  return rows;
}

QString titleFromFilename(const QString& fileName) {
  QString name = QString(fileName).replace(u'\\', u'/');
  name = name.mid(name.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0) name.truncate(dot);
  static const QRegularExpression exportSuffix(QStringLiteral("\\s+[0-9A-Fa-f]{32}$"));
  name.remove(exportSuffix);
  return name.trimmed();
}

}  // namespace nolvex::ForeignImport
