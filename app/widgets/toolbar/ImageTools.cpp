/*
 * Lays out two fit buttons, a divider and a height stepper for one image. Each control goes
 * through change, which edits a copy of the stored image and hands it to the callback. The stored
 * image itself stays as it was, so each edit starts from the values the row was built with, and
 * the highlighted fit button does not move until the row is built anew.
 */
#include "widgets/toolbar/ImageTools.h"

#include <QHBoxLayout>
#include <cmath>

#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/StepperTool.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

ImageTools::ImageTools(Container& container, PageImage image,
                       std::function<void(const PageImage&)> setImage, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), setImage_(std::move(setImage)) {
  setObjectName(QStringLiteral("ImageTools"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(ToolbarStyle::kClusterGap);
  line->addWidget(new ToolIcon(
      container, {.icon = QStringLiteral("fit_screen"),
                  .tooltip = QStringLiteral("Fit the whole picture"),
                  .onTap = [this] { change([](PageImage& i) { i.fit = PageImageFit::contain; }); },
                  .active = image_.fit == PageImageFit::contain}));
  line->addWidget(new ToolIcon(
      container, {.icon = QStringLiteral("crop"),
                  .tooltip = QStringLiteral("Fill the space, cropping the overflow"),
                  .onTap = [this] { change([](PageImage& i) { i.fit = PageImageFit::cover; }); },
                  .active = image_.fit == PageImageFit::cover}));
  line->addWidget(new ToolbarDivider(container));
  // The stepper counts in whole pixels, so a drawn height of 239.6 starts it at 240. The image's
  // own height is written only when the stepper reports a value.
  line->addWidget(new StepperTool(
      container, static_cast<int>(std::lround(image_.drawHeight())),
      {40, 900, 20, QStringLiteral("Picture height"), QStringLiteral("Shorter"),
       QStringLiteral("Taller")},
      [this](int height) { change([height](PageImage& i) { i.height = height; }); }));
}

void ImageTools::change(const std::function<void(PageImage&)>& edit) const {
  PageImage next = image_;
  edit(next);
  if (setImage_) setImage_(next);
}

}  // namespace nolvex
