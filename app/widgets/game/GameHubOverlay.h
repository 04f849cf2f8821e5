#pragma once
// The game hub: a dark card over the top pane that lists the games until one is chosen, then
// shows that game's scoreboard; its close button leaves the games.

#include <QWidget>

namespace nolvex {

class Container;

class GameHubOverlay final : public QWidget {
  Q_OBJECT

 public:
  explicit GameHubOverlay(Container& container, QWidget* parent = nullptr);

  // The title card or the scoreboard shown now.
  QWidget* content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showContent();

  Container& container_;
  QWidget* content_ = nullptr;
};

}  // namespace nolvex
