/*
 * Works on source text and the disk alone, without a compiler: it walks the app folder, pulls the
 * include names out of each source and resolves each name to a file. The first existing match
 * beside the includer or in app settles the answer; a name found in neither place is then looked
 * up in host and plugins.
 */
#include "IncludeBoundary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace nolvex::testing {

namespace {

// Canonical paths resolve ".." and symbolic links before the comparison, and are empty for a
// missing file, which gives false. The added slash keeps /s/host2/a.h from counting as inside
// /s/host.
bool liesUnder(const QString& path, const QString& folder) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  const QString root = QFileInfo(folder).canonicalFilePath();
  return !canonical.isEmpty() && !root.isEmpty() && canonical.startsWith(root + QLatin1Char('/'));
}

bool includeReachesHost(const QString& includingFile, const QString& included,
                        const QString& sourceRoot) {
  const QString appRoot = sourceRoot + QStringLiteral("/app");
  const QStringList outside = {sourceRoot + QStringLiteral("/host"),
                               sourceRoot + QStringLiteral("/plugins")};
  // Where the compiler looks first: beside the file, then the application's own roots.
  for (const QString& base : {QFileInfo(includingFile).absolutePath(), appRoot}) {
    const QString candidate = QDir(base).filePath(included);
    if (!QFileInfo::exists(candidate)) continue;
    for (const QString& folder : outside) {
      // A relative name can climb out of app: "../../../plugins/RegisterPlugins.h" included from
      // app/state/view lands in plugins.
      if (liesUnder(candidate, folder)) return true;
    }
    return false;
  }
  // Not the application's: a name the host or a plug-in folder holds would be theirs.
  for (const QString& folder : outside) {
    if (QFileInfo::exists(QDir(folder).filePath(included))) return true;
  }
  return false;
}

}  // namespace

QStringList includesReachingTheHost(const QString& sourceRoot) {
  // Multiline mode lets ^ match at every line start, not just the start of the text.
  static const QRegularExpression includeLine(
      QStringLiteral(R"(^\s*#\s*include\s*[<"]([^">]+)[">])"),
      QRegularExpression::MultilineOption);
  QStringList found;
  QDirIterator files(sourceRoot + QStringLiteral("/app"),
                     {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.h.in")},
                     QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(source.readAll());
    for (auto it = includeLine.globalMatch(text); it.hasNext();) {
      const QString included = it.next().captured(1);
      if (includeReachesHost(file, included, sourceRoot)) {
        found << QDir(sourceRoot).relativeFilePath(file) + QStringLiteral(": ") + included;
      }
    }
  }
  // QDirIterator promises no order, so sorting keeps results comparable.
  found.sort();
  return found;
}

}  // namespace nolvex::testing
