/*
 * Declares a dialog whose methods change a few state members and then let showState derive the
 * visible widgets from them. form_ is the switch between the two views: empty leads to publishing,
 * set leads to the link. The constructor starts the load itself; afterwards publish fills form_
 * and deleteForm empties it.
 */
#pragma once
// The dialog that publishes a collection as a public form, or shows the published form's link
// with copy, open, taking-responses and delete controls. Replies after it closed are dropped.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <optional>

#include "data/tables/TaskBlocks.h"
#include "models/task/PropertySchema.h"
#include "models/webapi/ApiForm.h"
#include "models/webapi/FormFieldSpec.h"
#include "widgets/inspector/CollectionStyle.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace nolvex {

class Container;

class CollectionFormDialog : public QDialog {
 public:
  static constexpr int kWidth = CollectionStyle::kFormDialogWidth;

  CollectionFormDialog(Container& container, const TaskBlock& collection,
                       const QStringList& columns, const PropertySchema& schema,
                       QWidget* parent = nullptr);

  bool loading() const { return loading_; }
  bool busy() const { return busy_; }
  const std::optional<QString>& error() const { return error_; }
  const std::optional<ApiForm>& form() const { return form_; }
  const QList<FormFieldSpec>& fields() const { return fields_; }
  QLineEdit* titleField() const { return title_; }
  QPlainTextEdit* introField() const { return intro_; }
  QPushButton* publishButton() const { return publish_; }
  QPushButton* deleteButton() const { return delete_; }
  QCheckBox* takingResponses() const { return open_switch_; }
  QLabel* errorLine() const { return error_line_; }
  QLabel* openLine() const { return open_line_; }
  QWidget* spinner() const { return spinner_; }
  QLabel* urlLine() const { return url_; }

  void copyLink();
  void openFormLink();
  void setTakingResponses(bool open);
  void deleteForm();
  void publish();
  // A question's required flag; the first question ("Name") stays required.
  void setRequired(int index, bool required);

  void done(int result) override;

 private:
  void load();
  void showState();
  void fillLinkView();
  void fitHeight();

  // Held by reference, so the container must outlive the dialog.
  Container& container_;
  TaskBlock collection_;
  // Position matters: entry i belongs to checkbox i in questions_.
  QList<FormFieldSpec> fields_;
  bool loading_ = true;
  // While this is set, publish, setTakingResponses and deleteForm return at once.
  bool busy_ = false;
  // Set by done(), since a closed dialog can exist for a while before it is destroyed, and a late
  // reply would still reach it.
  bool closed_ = false;
  std::optional<QString> error_;
  // Taken whole from a server reply or reset, not edited in place.
  std::optional<ApiForm> form_;

  QWidget* content_;
  QScrollArea* scroll_;
  QWidget* spinner_;
  QWidget* publish_view_;
  QWidget* link_view_;
  QLineEdit* title_;
  QPlainTextEdit* intro_;
  QList<QCheckBox*> questions_;
  QLabel* url_;
  QCheckBox* open_switch_;
  QLabel* open_line_;
  QLabel* summary_;
  QLabel* error_line_;
  QPushButton* delete_;
  QPushButton* publish_;
};

}  // namespace nolvex
