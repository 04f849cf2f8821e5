/*
 * Loads a whole compiled-in resource into memory, turning a failed open into nullopt.
 */
#include "utils/AssetBundle.h"

#include <QFile>

namespace nolvex {

std::optional<QByteArray> readAsset(const QString& path) {
  QFile file(QStringLiteral(":/") + path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace nolvex
