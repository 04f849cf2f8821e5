#pragma once
// The column of alert cards in the bottom-right corner of its parent: the three newest alerts,
// newest at the bottom, above everything else.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>

namespace nolvex {

class AlertCard;
class Container;

class AlertOverlay final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMargin = 18;  // from the parent's right and bottom edges
  static constexpr int kGap = 10;     // between cards
  static constexpr int kShown = 3;

  // Follows the parent's size; shows nothing while there are no alerts.
  AlertOverlay(Container& container, QWidget* parent);

  // The cards on screen, oldest first.
  QList<AlertCard*> cards() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void place();
  AlertCard* makeCard(const QString& alertId);

  Container& container_;
  std::map<QString, QPointer<AlertCard>> cards_;
  QStringList order_;
};

}  // namespace nolvex
