#pragma once
// The focus picker: a title for the session, the built-in templates in two groups and the user's
// own rhythm; picking one lays the whole session onto the timeline from the next whole minute,
// selects its first task and centres the timeline on it. A failure keeps the sheet open and says
// so.

#include <QList>
#include <QStringList>
#include <QWidget>

#include "models/palette/FocusTemplate.h"
#include "theme/TarpinColors.h"

class QDateTime;

namespace nolvex {

class Container;
class FocusCustomRow;
class FocusTemplateRow;
class PaletteField;
class PaletteFooter;

class FocusTemplatePicker final : public QWidget {
  Q_OBJECT

 public:
  explicit FocusTemplatePicker(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  PaletteField* titleField() const { return title_; }
  const QList<FocusTemplateRow*>& templateRows() const { return rows_; }
  FocusCustomRow* customRow() const { return custom_; }
  PaletteFooter* footer() const { return footer_; }
  // The group labels as shown, top to bottom.
  QStringList groupLabels() const;

  // Lays out the session of that template from the next whole minute.
  void start(const FocusTemplate& shape);

  // The beginning of the minute after the one the moment falls in.
  static QDateTime nextWholeMinute(const QDateTime& moment);

 private:
  Container& container_;
  TarpinColors colors_;
  PaletteField* title_;
  PaletteFooter* footer_;
  QList<FocusTemplateRow*> rows_;
  FocusCustomRow* custom_ = nullptr;
  QList<QWidget*> groups_;
};

}  // namespace nolvex
