/*
 * Turns a collection's columns into form questions, publishes them through the web API and then
 * manages the published form. The constructor builds both views, calls showState to show the
 * spinner, and load asks the server whether this collection has a form already. Publishing,
 * opening or closing and deleting share one path: check form_ and busy_, mark busy, showState,
 * send, and in the reply update the state and call showState again. Replies hold a QPointer and
 * also test closed_, as the dialog may by then be destroyed or merely closed.
 */
#include "widgets/inspector/CollectionFormDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "platform/Clipboard.h"
#include "state/webapi/NolvexApi.h"
#include "theme/ThemeColors.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/OpenLink.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/inspector/CollectionStyle.h"

namespace nolvex {

namespace {

namespace CS = CollectionStyle;

// Serves both as the first text of the title field and as the fallback when that field is blank at
// publishing, so a form is not sent without a title.
const QString kUntitledForm = QStringLiteral("Untitled form");

QLabel* formDialogText(const QString& text, int px, QRgb colour, QWidget* parent,
                       QFont::Weight weight = QFont::Normal) {
  QLabel* label = dialogText(text, px, colour, parent, weight);
  label->setWordWrap(true);
  return label;
}

// Gives two lines of checkbox text: a required field named Rating whose kind label is Number reads
// "Rating", then "Number · required". For an optional field the suffix is left out. setRequired
// calls this again so that the text follows the flag.
QString formQuestionLine(const FormFieldSpec& field) {
  return field.name + QLatin1Char('\n') + formFieldKindLabel(field.kind) +
         (field.required ? QStringLiteral(" · required") : QString());
}

}  // namespace

CollectionFormDialog::CollectionFormDialog(Container& container, const TaskBlock& collection,
                                           const QStringList& columns,
                                           const PropertySchema& schema, QWidget* parent)
    : QDialog(parent),
      container_(container),
      collection_(collection),
      fields_(FormFieldSpec::forCollection(columns, schema)) {
  setObjectName(QStringLiteral("CollectionFormDialog"));
  setWindowTitle(QStringLiteral("Share as a form"));
  setFixedWidth(kWidth);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPalette surface = palette();
  surface.setColor(QPalette::Window, QColor::fromRgba(colors.raised));
  surface.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
  surface.setColor(QPalette::Text, QColor::fromRgba(colors.text));
  surface.setColor(QPalette::Base, QColor::fromRgba(colors.surface));
  surface.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  setPalette(surface);
  setAutoFillBackground(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(CS::kFormPadding, CS::kFormPadding, CS::kFormPadding, CS::kFormPadding);
  outer->setSpacing(CS::kFormSpacing);
  outer->addWidget(
      formDialogText(QStringLiteral("Share as a form"), CS::kFormTitlePx, colors.text, this, QFont::Bold));

  // The content scrolls when the dialog would be taller than the screen.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("formDialogContent"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(CS::kFormSpacing);
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  // Has to come after setWidget, which turns background filling on for the widget it is given.
  // With it off here and on the viewport, the dialog's raised colour shows through.
  content->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);
  content_ = content;
  scroll_ = scroll;

  // The spinner's line goes with it, so the views below start at the top.
  spinner_ = new QWidget(content);
  spinner_->setObjectName(QStringLiteral("formDialogSpinner"));
  auto* spinnerLine = new QHBoxLayout(spinner_);
  spinnerLine->setContentsMargins(0, CS::kSpinnerPaddingV, 0, CS::kSpinnerPaddingV);
  spinnerLine->addStretch(1);
  spinnerLine->addWidget(new BusySpinner(container_, CS::kSpinnerSide, colors.accent, spinner_));
  spinnerLine->addStretch(1);
  column->addWidget(spinner_);

  publish_view_ = new QWidget(content);
  auto* publishColumn = new QVBoxLayout(publish_view_);
  publishColumn->setContentsMargins(0, 0, 0, 0);
  publishColumn->setSpacing(CS::kFormSpacing);
  publishColumn->addWidget(formDialogText(
      QStringLiteral("Make a public link anyone can fill in, no account needed. Each response "
                     "becomes a row here the next time Nolvex is open."),
      CS::kFormTextPx, colors.textSecondary, publish_view_));
  publishColumn->addWidget(
      formDialogText(QStringLiteral("Form title"), CS::kFormCaptionPx, colors.textMuted, publish_view_));
  const QString title = collection.title.trimmed();
  title_ = new QLineEdit(title.isEmpty() ? kUntitledForm : title, publish_view_);
  publishColumn->addWidget(title_);
  publishColumn->addWidget(formDialogText(QStringLiteral("A line under the title (optional)"),
                                          CS::kFormCaptionPx, colors.textMuted, publish_view_));
  intro_ = new QPlainTextEdit(publish_view_);
  intro_->setTabChangesFocus(true);
  // Three text lines, the document margin above and below, and 4 more pixels: with a line spacing
  // of 16 and a margin of 4 that is 48 + 8 + 4 = 60.
  intro_->setFixedHeight(intro_->fontMetrics().lineSpacing() * 3 +
                         2 * static_cast<int>(intro_->document()->documentMargin()) + 4);
  publishColumn->addWidget(intro_);
  QLabel* heading = formDialogText(QStringLiteral("QUESTIONS, FROM YOUR COLUMNS"), CS::kFormHeadingPx,
                                   colors.textMuted, publish_view_, QFont::Bold);
  QFont spaced = heading->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, CS::kHeaderLetterSpacing);
  heading->setFont(spaced);
  publishColumn->addWidget(heading);
  for (int index = 0; index < fields_.size(); ++index) {
    auto* box = new QCheckBox(formQuestionLine(fields_[index]), publish_view_);
    // Ticked before the signal is connected, so the initial state does not call setRequired.
    box->setChecked(fields_[index].required);
    // The first question cannot be unticked here, and setRequired refuses index 0 as well, so both
    // places must change together.
    box->setEnabled(index > 0);
    connect(box, &QCheckBox::toggled, this, [this, index](bool on) { setRequired(index, on); });
    questions_.append(box);
    publishColumn->addWidget(box);
  }
  column->addWidget(publish_view_);

  link_view_ = new QWidget(content);
  auto* linkColumn = new QVBoxLayout(link_view_);
  linkColumn->setContentsMargins(0, 0, 0, 0);
  linkColumn->setSpacing(CS::kFormSpacing);
  linkColumn->addWidget(formDialogText(
      QStringLiteral("Anyone with this link can fill it in. Each response becomes a row here the "
                     "next time Nolvex is open. Nothing else in your planner is visible to them."),
      CS::kFormTextPx, colors.textSecondary, link_view_));
  auto* linkBox = new QFrame(link_view_);
  linkBox->setObjectName(QStringLiteral("formLinkBox"));
  // The id selector keeps the border on this frame; a plain QFrame rule would also reach the
  // labels inside, since QLabel is a QFrame. The two colours fill %1 and %2 in one call, and the
  // radius then fills %3.
  linkBox->setStyleSheet(QStringLiteral("QFrame#formLinkBox { background: %1; border: 1px solid %2; "
                                        "border-radius: %3px; }")
                             .arg(cssColor(colors.surface), cssColor(colors.border))
                             .arg(CS::kLinkBoxRadius));
  auto* boxColumn = new QVBoxLayout(linkBox);
  boxColumn->setContentsMargins(CS::kLinkBoxPadding, CS::kLinkBoxPadding, CS::kLinkBoxPadding,
                                CS::kLinkBoxPadding / 2);
  url_ = formDialogText(QString(), CS::kFormTextPx, colors.accent, linkBox, QFont::DemiBold);
  url_->setObjectName(QStringLiteral("formLinkUrl"));
  url_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  boxColumn->addWidget(url_);
  auto* linkButtons = new QHBoxLayout();
  linkButtons->setContentsMargins(0, 0, 0, 0);
  linkButtons->addStretch(1);
  auto* copy = dialogButton(QStringLiteral("Copy link"), DialogButtonKind::Quiet, colors, linkBox);
  connect(copy, &QPushButton::clicked, this, [this] { copyLink(); });
  auto* open = dialogButton(QStringLiteral("Open"), DialogButtonKind::Quiet, colors, linkBox);
  connect(open, &QPushButton::clicked, this, [this] { openFormLink(); });
  linkButtons->addWidget(copy);
  linkButtons->addWidget(open);
  boxColumn->addLayout(linkButtons);
  linkColumn->addWidget(linkBox);
  open_switch_ = new QCheckBox(QStringLiteral("Taking responses"), link_view_);
  // Uses clicked, not toggled: fillLinkView sets the tick from code, and toggled would send that
  // back to the server as a new request.
  connect(open_switch_, &QCheckBox::clicked, this, [this](bool on) { setTakingResponses(on); });
  linkColumn->addWidget(open_switch_);
  open_line_ = formDialogText(QString(), CS::kFormCaptionPx, colors.textMuted, link_view_);
  open_line_->setIndent(CS::kSwitchTextIndent);
  linkColumn->addWidget(open_line_);
  summary_ = formDialogText(QString(), CS::kFormCaptionPx, colors.textSecondary, link_view_);
  linkColumn->addWidget(summary_);
  column->addWidget(link_view_);
  column->addStretch(1);

  error_line_ = formDialogText(QString(), CS::kFormTextPx, colors.danger, this);
  error_line_->setObjectName(QStringLiteral("formDialogError"));
  outer->addWidget(error_line_);

  auto* buttons = new QHBoxLayout();
  delete_ = dialogButton(QStringLiteral("Delete form"), DialogButtonKind::Danger, colors, this);
  connect(delete_, &QPushButton::clicked, this, [this] { deleteForm(); });
  auto* doneButton = dialogButton(QStringLiteral("Done"), DialogButtonKind::Quiet, colors, this);
  connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);
  publish_ = dialogButton(QStringLiteral("Publish form"), DialogButtonKind::Accent, colors, this);
  publish_->setDefault(true);
  connect(publish_, &QPushButton::clicked, this, [this] { publish(); });
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(doneButton);
  buttons->addWidget(publish_);
  outer->addLayout(buttons);

  showState();
  load();
}

// Accepting, rejecting and closing the window all end here, so this one place can mark the dialog
// closed. The mark is set first, so it already holds while the base class hides the dialog and
// emits its signals.
void CollectionFormDialog::done(int result) {
  closed_ = true;
  QDialog::done(result);
}

// Asks for the list of forms and keeps the first one whose target is this collection's id. An
// empty optional means the request failed and sets error_; a list without a match is a normal
// answer, leaves form_ empty and so leads to the publish view.
void CollectionFormDialog::load() {
  QPointer<CollectionFormDialog> self(this);
  container_.read(nolvexApiProvider)->forms([self](std::optional<QList<ApiForm>> forms) {
    if (!self || self->closed_) return;
    self->loading_ = false;
    if (!forms) {
      self->error_ = QStringLiteral("Couldn't reach Nolvex's server. Check you're signed in and online.");
    } else {
      for (const ApiForm& form : *forms) {
        if (form.target == self->collection_.id) {
          self->form_ = form;
          break;
        }
      }
    }
    self->showState();
  });
}

void CollectionFormDialog::publish() {
  if (busy_ || form_) return;
  busy_ = true;
  error_.reset();
  showState();
  const QString title = title_->text().trimmed();
  QPointer<CollectionFormDialog> self(this);
  container_.read(nolvexApiProvider)
      ->createForm(fields_, intro_->toPlainText().trimmed(), collection_.id,
                   title.isEmpty() ? kUntitledForm : title,
                   [self](std::optional<ApiForm> form) {
                     if (!self || self->closed_) return;
                     self->busy_ = false;
                     if (form) {
                       // A set form_ is what makes showState switch to the link view. On failure
                       // it stays empty, so the title, the intro and the ticks remain for another
                       // try.
                       self->form_ = std::move(form);
                     } else {
                       self->error_ = QStringLiteral("That didn't publish. Check you're signed in and online.");
                     }
                     self->showState();
                   });
}

void CollectionFormDialog::copyLink() {
  if (!form_) return;
  container_.read(clipboardProvider)->setText(form_->url);
  showSnackBar(container_, this, QStringLiteral("Form link copied"));
}

void CollectionFormDialog::openFormLink() {
  if (form_) openLink(container_, this, form_->url);
}

// A click has already moved the tick, yet showState refills it from form_, so it returns to the
// last state known from the server until the reply comes. If an open form is unticked, the switch
// shows ticked and disabled meanwhile; a failed reply leaves form_ unchanged and the switch
// ticked.
void CollectionFormDialog::setTakingResponses(bool open) {
  if (!form_ || busy_) return;
  busy_ = true;
  showState();
  QPointer<CollectionFormDialog> self(this);
  container_.read(nolvexApiProvider)
      ->setFormOpen(form_->id, open, [self](std::optional<ApiForm> form) {
        if (!self || self->closed_) return;
        self->busy_ = false;
        if (form) self->form_ = std::move(form);
        self->showState();
      });
}

// Runs in two steps, the question and then the request. busy_ is raised only after a yes, so "Keep
// it" changes nothing.
void CollectionFormDialog::deleteForm() {
  if (!form_ || busy_) return;
  QPointer<CollectionFormDialog> self(this);
  ConfirmRequest request;
  request.title = QStringLiteral("Delete this form?");
  request.body = QStringLiteral("The link stops working at once. Responses already here stay here, as rows.");
  request.cancelLabel = QStringLiteral("Keep it");
  request.confirmLabel = QStringLiteral("Delete");
  askToConfirm(container_, this, request, [self](bool yes) {
    // Time passes while the question is open, so the dialog and the form are tested again before
    // form_->id is used.
    if (!yes || !self || self->closed_ || !self->form_) return;
    self->busy_ = true;
    self->showState();
    self->container_.read(nolvexApiProvider)->deleteForm(self->form_->id, [self](bool deleted) {
      if (!self || self->closed_) return;
      self->busy_ = false;
      if (deleted) self->form_.reset();
      self->showState();
    });
  });
}

void CollectionFormDialog::setRequired(int index, bool required) {
  // Index 0 is refused along with indexes outside the list: of three questions, only 1 and 2 are
  // accepted.
  if (index <= 0 || index >= fields_.size()) return;
  fields_[index] = fields_[index].copyWith(required);
  questions_[index]->setText(formQuestionLine(fields_[index]));
}

// Needs form_ to be set, as it is dereferenced without a test; showState checks it before calling.
void CollectionFormDialog::fillLinkView() {
  url_->setText(form_->url);
  open_switch_->setChecked(form_->open);
  open_line_->setText(form_->open ? QStringLiteral("The link works.")
                                  : QStringLiteral("The link says the form is closed."));
  QStringList names;
  for (const FormFieldSpec& field : form_->fields) names.append(field.name);
  // Three fields named Name, Date and Rating give "3 questions: Name, Date, Rating".
  summary_->setText(QString::number(form_->fields.size()) + QStringLiteral(" questions: ") +
                    names.join(QStringLiteral(", ")));
}

// Sets the widgets from the state members alone, so it can follow any change of state. While
// loading_ is true both views and the publish button are hidden; after that form_ picks one view,
// and busy_ disables the controls that would start another request.
void CollectionFormDialog::showState() {
  spinner_->setVisible(loading_);
  publish_view_->setVisible(!loading_ && !form_);
  link_view_->setVisible(!loading_ && form_.has_value());
  if (form_) fillLinkView();
  open_switch_->setEnabled(!busy_);
  error_line_->setVisible(error_.has_value() && !loading_);
  error_line_->setText(error_.value_or(QString()));
  delete_->setVisible(form_.has_value());
  delete_->setEnabled(!busy_);
  publish_->setVisible(!form_ && !loading_);
  publish_->setEnabled(!busy_);
  // The button is hidden once form_ is set, so the busy wording is seen during a publish and not
  // while a form is being opened, closed or deleted.
  publish_->setText(busy_ ? QStringLiteral("Publishing…") : QStringLiteral("Publish form"));
  // Comes last, because the visibility set above changes the heights it measures.
  fitHeight();
}

void CollectionFormDialog::fitHeight() {
  // As tall as the content, but never taller than what the screen leaves beside the title, the
  // error line and the buttons.
  content_->layout()->activate();
  auto* outer = static_cast<QBoxLayout*>(layout());
  int chrome = outer->contentsMargins().top() + outer->contentsMargins().bottom();
  int shown = 0;
  for (int index = 0; index < outer->count(); ++index) {
    QLayoutItem* item = outer->itemAt(index);
    // Hidden widgets count as empty items, so a hidden error line adds neither height nor spacing.
    if (item->widget() == scroll_ || item->isEmpty()) continue;
    chrome += item->sizeHint().height();
    ++shown;
  }
  // One gap for each counted item, as the scroll area is left out of the count: title, scroll area
  // and buttons make three items and two gaps.
  chrome += outer->spacing() * shown;
  const QScreen* shownOn = screen();
  const int wanted = content_->sizeHint().height();
  const int room = shownOn ? shownOn->availableGeometry().height() - CS::kFormScreenMargin - chrome
                           : wanted;
  // With 900 wanted and 600 of room the height is 600 and the content scrolls; with 400 wanted it
  // is 400. The lower bound of 1 keeps the height positive when the room drops to zero or below.
  const int height = std::max(1, std::min(wanted, room));
  scroll_->setMinimumHeight(height);
  scroll_->setMaximumHeight(height);
  adjustSize();
}

}  // namespace nolvex
