#pragma once
// Turns a received share link into a tray task once the home screen is quiet: settings loaded,
// first-run conversation over, no introduction cards, no tour and no sign-in gate.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace nolvex {

class Container;

class ShareImportDriver final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kImportedMs = 5000;
  static constexpr int kGoneMs = 4000;

  // Lives with the screen, whose window's snack bar tells the outcome.
  ShareImportDriver(Container& container, QWidget* screen);

 private:
  void build();
  void importLink(const QString& id);

  Container& container_;
  QPointer<QWidget> screen_;
};

}  // namespace nolvex
