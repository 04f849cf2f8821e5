/*
 * Sets the application-wide names and version that Qt reads later, so it has to run before
 * anything asks QStandardPaths for the application-support folder.
 */
#include "platform/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "BuildSettings.h"

namespace nolvex {

void configureApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("Nolvex"));
  QCoreApplication::setApplicationName(QStringLiteral("Nolvex Pro"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(build::kVersionText));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Nolvex"));
  QGuiApplication::setDesktopFileName(QStringLiteral("nolvex"));
}

}  // namespace nolvex
