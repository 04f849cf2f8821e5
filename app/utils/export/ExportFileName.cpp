/*
 * Builds a file name from a prefix, a local date and an extension.
 */
#include "utils/export/ExportFileName.h"

namespace nolvex {

QString exportFileName(const QString& prefix, const QString& extension, const QDateTime& now) {
  QString name = prefix;
  // Only the prefix is changed, so a/b gives a-b; the extension goes in as given, without a dot.
  name.replace(u'/', u'-');
  name.replace(u'\\', u'-');
  return name + QLatin1Char('-') + now.toLocalTime().date().toString(Qt::ISODate) +
         QLatin1Char('.') + extension;
}

}  // namespace nolvex
