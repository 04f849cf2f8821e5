/*
 * Builds a frameless scroll area around a padded column and returns both, with the widget between
 * them, for the caller to fill. The Qt parent chain from the sheet owns all of it.
 */
#include "widgets/palette/SheetBody.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace nolvex {

SheetBody makeSheetBody(QWidget* sheet, const QString& objectName, int padY) {
  auto* scroll = new QScrollArea(sheet);
  scroll->setObjectName(objectName);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  auto* rows = new QWidget(scroll);
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, padY, 0, padY);
  column->setSpacing(0);
  scroll->setWidget(rows);
  // QScrollArea::setWidget() turns this fill on, so it has to be switched off afterwards or the
  // rows would cover the sheet's background.
  rows->setAutoFillBackground(false);
  return SheetBody{scroll, rows, column};
}

}  // namespace nolvex
