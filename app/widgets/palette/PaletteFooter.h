#pragma once
// The one-line key hints under a quick sheet; it can also carry a short failure sentence.

#include <QLabel>

#include "theme/TarpinColors.h"

namespace nolvex {

class PaletteFooter final : public QLabel {
  Q_OBJECT

 public:
  PaletteFooter(const QString& hints, const TarpinColors& colors, QWidget* parent = nullptr);

  void setHints(const QString& hints);
  // Replaces the hints with one sentence in the danger colour until the hints are set again.
  void showProblem(const QString& sentence);
  bool showsProblem() const { return problem_; }

 private:
  void restyle();

  TarpinColors colors_;
  bool problem_ = false;
};

}  // namespace nolvex
