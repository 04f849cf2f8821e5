#pragma once
// The faint wash that glows behind the home screen: the pack's picture, the marble or the pack's
// scene, and over it the user's playing video or still picture, as the wash plan names them.

#include <QWidget>
#include <optional>
#include <vector>

#include "theme/BackdropWashPlan.h"

namespace nolvex {

class Container;

class AppBackdropWash final : public QWidget {
  Q_OBJECT

 public:
  explicit AppBackdropWash(Container& container, QWidget* parent = nullptr);
  ~AppBackdropWash() override;

  // The layers drawn now, bottom to top.
  const std::vector<WashLayer>& layers() const { return layers_; }
  // The views of the theme layer and of the video or still picture above it; none when absent.
  QWidget* themeView() const { return themeView_; }
  QWidget* ambientView() const { return ambientView_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  BackdropWashInputs inputs() const;
  void follow();
  void placeTheme(const std::optional<WashLayer>& layer);
  void placeAmbient(const std::optional<WashLayer>& layer);

  Container& container_;
  std::vector<WashLayer> layers_;
  std::optional<WashLayer> theme_;
  std::optional<WashLayer> ambient_;
  QWidget* themeView_ = nullptr;
  QWidget* ambientView_ = nullptr;
};

}  // namespace nolvex
