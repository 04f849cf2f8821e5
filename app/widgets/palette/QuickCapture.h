#pragma once
// The quick capture sheet: one line in plain language, read back as the title and the date,
// time and length chips, and created with Enter as a new task that becomes the only selection.

#include <QWidget>

#include "data/tables/TaskBlocks.h"
#include "theme/TarpinColors.h"
#include "utils/dates/ParsedCapture.h"

class QLabel;
class QStackedWidget;

namespace nolvex {

class CaptureChip;
class Container;
class PaletteField;
class PaletteFooter;

class QuickCapture final : public QWidget {
  Q_OBJECT

 public:
  static const QString kHelp;

  explicit QuickCapture(Container& container, QWidget* parent = nullptr);

  PaletteField* field() const { return field_; }
  PaletteFooter* footer() const { return footer_; }
  // The parse of the current text against the clock's present moment.
  ParsedCapture parsed() const;
  bool canSubmit() const;
  bool showsHelp() const;
  // The title line as shown ("Needs a name" when the parsed title is empty).
  QString titleLine() const;
  CaptureChip* dateChip() const { return dateChip_; }
  CaptureChip* timeChip() const { return timeChip_; }
  CaptureChip* durationChip() const { return durationChip_; }

  // Creates the task, then closes the sheet, selects it and centres the timeline on it. A
  // failure keeps the sheet and its text, says so in the footer and prints the diagnostic.
  void submit();

 signals:
  void created(const TaskBlock& task);

 private:
  void refresh();

  Container& container_;
  TarpinColors colors_;
  PaletteField* field_;
  QStackedWidget* body_;
  QLabel* title_;
  CaptureChip* dateChip_;
  CaptureChip* timeChip_;
  CaptureChip* durationChip_;
  PaletteFooter* footer_;
};

}  // namespace nolvex
