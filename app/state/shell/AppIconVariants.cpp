/*
 * Lists the icon choices and maps an id to its bundled picture, so "ocean" gives
 * ":/assets/app_icons/ocean.png".
 */
#include "state/shell/AppIconVariants.h"

namespace nolvex {

const std::vector<AppIconVariant>& appIconVariants() {
  // The first entry must stay the default, since AppIcon falls back to the front; each id also
  // names a resource and a copied file.
  static const std::vector<AppIconVariant> variants{
      {QStringLiteral("default"), QStringLiteral("Lilac")},
      {QStringLiteral("midnight"), QStringLiteral("Midnight")},
      {QStringLiteral("pastel"), QStringLiteral("Pastel")},
      {QStringLiteral("ocean"), QStringLiteral("Ocean")},
      {QStringLiteral("rose"), QStringLiteral("Rose")},
      {QStringLiteral("mint"), QStringLiteral("Mint")},
      {QStringLiteral("sunset"), QStringLiteral("Sunset")},
  };
  return variants;
}

QString appIconResource(const QString& id) {
  return QStringLiteral(":/assets/app_icons/%1.png").arg(id);
}

}  // namespace nolvex
