#pragma once
// The top strip of the inspector panel: the task's colour bar, icon and tags at the left, the
// page navigator and the title in the middle, the text size, focus flag and close button at the
// right; one row from 600 px wide, below that a column of the controls row, the navigator and the
// title. Only the title follows the lock; every other control works on a locked task.

#include <QAbstractButton>
#include <QWidget>
#include <optional>

#include "models/inspector/HeaderForm.h"

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace nolvex {

class Container;
class ContentScaleControl;
class IconPickerRow;
class PageNavigator;
class TagSummary;
class TaskPdfMenu;
class TimeLogButton;
class TitleField;
struct TaskBlock;

// A round icon button of the header drawn in one ink colour, with no tooltip unless given. Its
// action may take the whole panel away (the close button), which a toolkit button survives.
class HeaderGlyphButton final : public QAbstractButton {
  Q_OBJECT

 public:
  HeaderGlyphButton(QString glyph, QWidget* parent = nullptr);

  void setInk(QRgb ink);
  QRgb ink() const { return ink_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString glyph_;
  QRgb ink_ = 0;
};

class InspectorHeader final : public QWidget {
  Q_OBJECT

 public:
  // Takes the navigator made by the panel.
  InspectorHeader(Container& container, PageNavigator* navigator, QWidget* parent = nullptr);

  void showTask(const TaskBlock& row, bool locked, bool showTitle);

  HeaderForm form() const { return form_; }
  QWidget* colorBar() const { return colorBar_; }
  IconPickerRow* iconPicker() const { return icon_; }
  TagSummary* tags() const { return tags_; }
  PageNavigator* navigator() const { return navigator_; }
  TitleField* titleField() const { return title_; }
  ContentScaleControl* scaleControl() const { return scale_; }
  HeaderGlyphButton* focusButton() const { return focus_; }
  HeaderGlyphButton* closeButton() const { return close_; }
  TimeLogButton* timeLogButton() const { return timeLog_; }
  // The place of the PDF menu.
  QWidget* pdfMenuSlot() const { return pdfSlot_; }
  TaskPdfMenu* pdfMenu() const { return pdfMenu_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyForm(HeaderForm form);
  void applyTitleScale();
  void refreshInks();

  Container& container_;
  QString taskId_;
  QString loggingFor_;
  bool highFocus_ = false;
  std::optional<HeaderForm> appliedForm_;
  HeaderForm form_ = HeaderForm::oneRow;
  QWidget* colorBar_;
  IconPickerRow* icon_;
  TagSummary* tags_;
  TimeLogButton* timeLog_;
  PageNavigator* navigator_;
  TitleField* title_;
  ContentScaleControl* scale_;
  HeaderGlyphButton* focus_;
  QWidget* pdfSlot_;
  TaskPdfMenu* pdfMenu_;
  HeaderGlyphButton* close_;
  QWidget* left_;
  QWidget* right_;
  QVBoxLayout* column_;
  QHBoxLayout* top_;
};

}  // namespace nolvex
