#pragma once
// The banner under the header of a locked task: why it is locked, and "Do it again" or "Edit"
// where they apply.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "models/inspector/InspectorLock.h"

class QLabel;

namespace nolvex {

class Container;

// An icon and a label in the second accent colour that reacts to a tap.
class BannerAction final : public QAbstractButton {
  Q_OBJECT

 public:
  BannerAction(Container& container, QString icon, const QString& label,
               std::function<void()> onTap, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString icon_;
};

class LockedBanner final : public QWidget {
  Q_OBJECT

 public:
  LockedBanner(Container& container, QWidget* parent = nullptr);

  // Shows the banner's case; the actions are given only where the banner offers them.
  void showBanner(const LockBanner& banner, std::function<void()> onEdit,
            std::function<void()> onDoItAgain);

  const QString& icon() const { return iconName_; }
  QString message() const;
  BannerAction* editAction() const { return edit_; }
  BannerAction* doItAgainAction() const { return doItAgain_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyColors();

  Container& container_;
  QString iconName_;
  QWidget* iconView_;
  QLabel* message_;
  BannerAction* doItAgain_;
  BannerAction* edit_;
  std::function<void()> onEdit_;
  std::function<void()> onDoItAgain_;
};

}  // namespace nolvex
