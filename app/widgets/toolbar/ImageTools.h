#pragma once
// The tools of an image block: how the picture fits, and its height, where an automatic height
// counts as the height it is drawn at.

#include <QWidget>
#include <functional>

#include "models/page/PageImage.h"

namespace nolvex {

class Container;

class ImageTools final : public QWidget {
  Q_OBJECT

 public:
  ImageTools(Container& container, PageImage image, std::function<void(const PageImage&)> setImage,
             QWidget* parent = nullptr);

 private:
  void change(const std::function<void(PageImage&)>& edit) const;

  PageImage image_;
  std::function<void(const PageImage&)> setImage_;
};

}  // namespace nolvex
