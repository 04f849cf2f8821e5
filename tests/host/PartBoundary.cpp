/*
 * Checks the part boundaries by reading source and CMake text with regular expressions, without
 * running CMake or a compiler. declaredParts() turns the set(...) lines into a map from part to
 * the parts it sees. That map feeds both undeclaredPartIncludes(), which compares it with the
 * includes found in each part's folder, and ringsOf(), which looks for cycles in it.
 * includesClimbingOut() needs no map: it resolves each climbing path and compares the result with
 * the including file's own folder. Results are sorted, so they do not depend on the order in which
 * folders are walked.
 */
#include "PartBoundary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

namespace nolvex::testing {

namespace {

QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Every file path under folder with one of the name filters.
QStringList filesUnder(const QString& folder, const QStringList& filters) {
  QStringList files;
  QDirIterator it(folder, filters, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  return files;
}

QStringList includesOf(const QString& text) {
  static const QRegularExpression includeLine(
      QStringLiteral(R"(^\s*#\s*include\s*[<"]([^">]+)[">])"), QRegularExpression::MultilineOption);
  QStringList included;
  for (auto it = includeLine.globalMatch(text); it.hasNext();) included << it.next().captured(1);
  return included;
}

const QStringList kSourceFilters = {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                    QStringLiteral("*.h.in")};

// The folder a file under SOURCE/app belongs to: its part in a split layer, else its layer, else
// the application's root.
QString unitOf(const QString& appRoot, const QString& file) {
  const QStringList path = QDir(appRoot).relativeFilePath(file).split(QLatin1Char('/'));
  if (path.size() < 2) return appRoot;
  // For example, state/repository/Store.h has three segments and gives app/state/repository, while
  // a file directly in state/ has two and belongs to app/state.
  if (kSplitLayers.contains(path[0]) && path.size() >= 3) {
    return appRoot + QLatin1Char('/') + path[0] + QLatin1Char('/') + path[1];
  }
  return appRoot + QLatin1Char('/') + path[0];
}

}  // namespace

QMap<QString, QStringList> declaredParts(const QString& sourceRoot, const QString& layer) {
  const QRegularExpression declaration(
      QStringLiteral(R"(set\(\s*NOLVEX_SEES_%1_([A-Za-z0-9_]+)((?:\s+[^\s)]+)*)\s*\))")
          .arg(QRegularExpression::escape(layer)));
  QMap<QString, QStringList> parts;
  const QDir folder(sourceRoot + QStringLiteral("/app/") + layer);
  for (const QString& name : folder.entryList({QStringLiteral("*.cmake")}, QDir::Files)) {
    const QString text = readText(folder.filePath(name));
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      QStringList seen =
          match.captured(2).split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
      // A part that sees nothing is written with a quoted empty string. Dropping that token leaves
      // an empty list, but the part itself still becomes a key of the map.
      seen.removeAll(QStringLiteral("\"\""));
      parts.insert(match.captured(1), seen);
    }
  }
  return parts;
}

QStringList undeclaredPartIncludes(const QString& sourceRoot, const QString& layer,
                                   const QMap<QString, QStringList>& declared) {
  const QDir folder(sourceRoot + QStringLiteral("/app/") + layer);
  const QString prefix = layer + QLatin1Char('/');
  QStringList found;
  for (const QString& part : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    // A folder without a declaration gets an empty list here, so its includes of other parts of
    // the layer are all reported.
    const QStringList seen = declared.value(part);
    for (const QString& file : filesUnder(folder.filePath(part), kSourceFilters)) {
      for (const QString& included : includesOf(readText(file))) {
        if (!included.startsWith(prefix)) continue;
        // The segment after the layer names the part: widgets/board/parts/Local.h gives board.
        const QString other = included.section(QLatin1Char('/'), 1, 1);
        if (other != part && !seen.contains(other)) {
          found << QDir(sourceRoot).relativeFilePath(file) + QStringLiteral(": ") + included;
        }
      }
    }
  }
  found.sort();
  return found;
}

QStringList includesClimbingOut(const QString& sourceRoot) {
  // Targets are cleaned below before they are compared by prefix, so the root has to be in the
  // same clean form.
  const QString appRoot = QDir::cleanPath(sourceRoot + QStringLiteral("/app"));
  QStringList found;
  for (const QString& file : filesUnder(appRoot, kSourceFilters)) {
    const QString unit = unitOf(appRoot, file);
    for (const QString& included : includesOf(readText(file))) {
      // Comparing whole segments keeps a file name that merely contains two dots from counting as
      // a climb.
      if (!included.split(QLatin1Char('/')).contains(QStringLiteral(".."))) continue;
      // Beside the including file is where the compiler looks first; anything else a climbing
      // path reaches lies outside the file's own folder anyway.
      const QString target =
          QDir::cleanPath(QFileInfo(file).absolutePath() + QLatin1Char('/') + included);
      // From app/widgets/board/parts, ../Card.h resolves to app/widgets/board/Card.h and passes,
      // while ../../common/Kit.h resolves to app/widgets/common/Kit.h and is reported. The
      // trailing slash stops a sibling such as widgets/boards from matching widgets/board.
      if (!target.startsWith(unit + QLatin1Char('/'))) {
        found << QDir(sourceRoot).relativeFilePath(file) + QStringLiteral(": ") + included;
      }
    }
  }
  found.sort();
  return found;
}

QStringList ringsOf(const QMap<QString, QStringList>& graph) {
  // Tarjan's strongly connected components over the parts and every part they name.
  QMap<QString, int> index;
  QMap<QString, int> low;
  QStringList stack;
  QSet<QString> onStack;
  QStringList rings;
  int next = 0;
  // A std::function, because the lambda has to call itself through the captured name.
  std::function<void(const QString&)> visit = [&](const QString& part) {
    index[part] = low[part] = next++;
    stack << part;
    onStack.insert(part);
    for (const QString& seen : graph.value(part)) {
      // A part that lists itself is no ring.
      if (seen == part) continue;
      if (!index.contains(seen)) {
        visit(seen);
        low[part] = std::min(low[part], low[seen]);
      } else if (onStack.contains(seen)) {
        // A visited part that has left the stack belongs to a finished knot and must not lower
        // this one's value.
        low[part] = std::min(low[part], index[seen]);
      }
    }
    // Equal values mark the first visited part of a knot, and the rest of the knot lies above it
    // on the stack. With a seeing b, b seeing c and c seeing a, the indexes are 0, 1 and 2; c
    // takes low 0 from a, b takes it from c, and a then pops all three as "ring: a, b, c".
    if (low[part] != index[part]) return;
    QStringList knot;
    QString member;
    do {
      member = stack.takeLast();
      onStack.remove(member);
      knot << member;
    } while (member != part);
    if (knot.size() < 2) return;
    knot.sort();
    rings << (knot.size() == 2 ? knot[0] + QStringLiteral(" ↔ ") + knot[1]
                               : QStringLiteral("ring: ") + knot.join(QStringLiteral(", ")));
  };
  for (auto it = graph.cbegin(); it != graph.cend(); ++it) {
    if (!index.contains(it.key())) visit(it.key());
  }
  rings.sort();
  return rings;
}

}  // namespace nolvex::testing
