#pragma once
// The frosted card every dashboard tile sits on; it marks its content as framed, and inside
// another card it shows the content unchanged.

#include <QWidget>

#include "theme/TarpinColors.h"

namespace nolvex {

class Container;

class HeroGlass final : public QWidget {
  Q_OBJECT

 public:
  // Takes the content as its child.
  HeroGlass(Container& container, QWidget* content, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  // Whether this card draws its glass: not when it stands on glass already.
  bool drawsFrame() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refreshFraming();

  QWidget* content_;
  TarpinColors colors_;
};

}  // namespace nolvex
