#pragma once
// The task's named fields ("FIELDS"): one line per field with its name, its value as an editable
// field that saves on Enter and on every click outside it, and a cross that removes the field.
// Nothing at all while the task has no fields.

#include <QLineEdit>
#include <QMap>
#include <QWidget>

#include "models/task/TaskProperty.h"

class QVBoxLayout;

namespace nolvex {

class Container;
class MiniAction;

// The value field: while it is not being edited, a value that reads as a number shows its
// digits in equal-width cells.
class PropertyValueField final : public QLineEdit {
  Q_OBJECT

 public:
  explicit PropertyValueField(const QString& value, QWidget* parent = nullptr);

  bool showsTabularFigures() const { return tabular_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool tabular_;
};

// One field; keyed by the task id, "-" and the name, it keeps its own text while it stays.
class PropertyRow final : public QWidget {
  Q_OBJECT

 public:
  PropertyRow(Container& container, QString taskId, const TaskProperty& field,
              QWidget* parent = nullptr);

  const QString& name() const { return name_; }
  QWidget* nameLabel() const { return nameLabel_; }
  PropertyValueField* value() const { return value_; }
  MiniAction* removeControl() const { return remove_; }
  // Writes the field's text (empty when blank, which removes the field), changed or not.
  void _save();

 private:
  Container& container_;
  QString taskId_;
  QString name_;
  QWidget* nameLabel_;
  PropertyValueField* value_;
  MiniAction* remove_;
};

class PropertiesRow final : public QWidget {
  Q_OBJECT

 public:
  PropertiesRow(Container& container, QString taskId, const QList<TaskProperty>& fields,
                QWidget* parent = nullptr);

  // The task's fields of this build: new names get a line, gone names lose theirs, and a line
  // that stays keeps its text.
  void setFields(const QList<TaskProperty>& fields);
  QList<PropertyRow*> rows() const;

 private:
  Container& container_;
  QString taskId_;
  QVBoxLayout* lines_;
  QMap<QString, PropertyRow*> byKey_;
};

}  // namespace nolvex
