#pragma once
// The recap card, painted on any painter at 360 × 640 card units in its poster or stacked
// layout: the sheet's preview and the saved image draw it through this one function.

#include <QRectF>
#include <optional>
#include <vector>

#include "models/share/RecapFigures.h"
#include "widgets/share/TaskFlexCard.h"

class QPainter;

namespace nolvex {

struct Recap;

void paintRecapCard(QPainter& painter, const Recap& recap, const CardLook& look,
                    RecapTemplate layout);

// What a layout shows of a recap's figures: the poster's hero and row (at most three, from the
// second figure), the stacked layout's first three, and whether the consistency grid shows.
struct RecapCardContent {
  std::optional<RecapFigure> hero;
  std::vector<RecapFigure> row;
  std::vector<RecapFigure> stacked;
  bool grid = false;
};
RecapCardContent recapCardContent(const Recap& recap, RecapTemplate layout);

// The squares of the consistency grid for that many days, in card units from the grid's
// top-left: seven to a line, wrapping.
std::vector<QRectF> recapGridSquares(int cells);
// The opacity of a grid square: faint for a day without tasks, else by the day's share.
double recapGridOpacity(const std::optional<double>& value);

}  // namespace nolvex
