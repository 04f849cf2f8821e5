// Shows a collection task's table and its form dialog, to look at them as a person would.
//
//   collection_harness --face table|publish|link [--out OUT.png]
//     table:   three rows (books) with a price, a finished flag, a due date and a formula column
//     publish: the table with the form dialog over it, nothing published yet
//     link:    the same with a published form that takes responses
//   Without --out the window stays open.

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "HarnessWindow.h"
#include "core/cells/Container.h"
#include "models/collection/CollectionTable.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/webapi/NolvexApi.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/CollectionFormDialog.h"
#include "widgets/inspector/CollectionSection.h"

namespace {

// A signed-in web API that holds the given forms and publishes nothing new.
class HarnessFormsApi final : public nolvex::NolvexApi {
 public:
  // Takes the list by value and moves it in, so the fake keeps its own copy and later changes to
  // the caller's list don't reach it.
  explicit HarnessFormsApi(QList<nolvex::ApiForm> forms) : forms_(std::move(forms)) {}
  bool isLive() const override { return true; }
  // The callback runs inside the call itself, before it returns. An empty optional stands for "no
  // answer", and the calls that take a Done report false in the same way.
  void tokens(Reply<QList<nolvex::ApiToken>> reply) override { reply(std::nullopt); }
  void createToken(const QString&, Reply<nolvex::MintedToken> reply) override { reply(std::nullopt); }
  void revokeToken(const QString&, Done done) override { done(false); }
  void inbox(Reply<QList<nolvex::InboxItem>> reply) override { reply(std::nullopt); }
  void acknowledge(const QStringList&, Done done) override { done(false); }
  // The one call that answers with data. Nothing in the class writes forms_, so each call gives
  // the list passed at construction.
  void forms(Reply<QList<nolvex::ApiForm>> reply) override { reply(forms_); }
  // Adds nothing to forms_, so asking for the forms again after a publish attempt still returns
  // the starting list.
  void createForm(const QList<nolvex::FormFieldSpec>&, const QString&, const QString&,
                  const QString&, Reply<nolvex::ApiForm> reply) override {
    reply(std::nullopt);
  }
  void setFormOpen(const QString&, bool, Reply<nolvex::ApiForm> reply) override { reply(std::nullopt); }
  void deleteForm(const QString&, Done done) override { done(false); }
  void unfurl(const QString&, Reply<nolvex::LinkPreview> reply) override { reply(std::nullopt); }
  void forgetAccount(Done done) override { done(false); }

 private:
  QList<nolvex::ApiForm> forms_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  // Fonts are registered once the application object exists and before any widget is built, so the
  // first layout can already use them.
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"face", "table, publish or link.", "face", "table"},
                   {"out", "Render the window to this PNG instead of leaving it open.", "png"}});
  // process() ends the program itself with an error message on an unknown option, so nothing below
  // runs with bad arguments.
  args.process(app);
  // Declared before the container so that it is destroyed after it: the folder is still on disk
  // while the container shuts down.
  QTemporaryDir support;
  Container container;
  // A fixed time keeps the picture the same on every run. Counted from 10 June, the first due date
  // lies 8 days back and the second 21 days ahead.
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 30));
  useHarnessPlanner(container, support.path(), now);
  // Only "table" and "link" are compared below. Any other value opens the dialog with no forms, as
  // "publish" does.
  const QString face = args.value("face");

  TaskRepository& repo = *container.read(taskRepositoryProvider);
  // This id ties the rest together: the rows, the computed columns, the published form and the
  // block given to the widgets all refer to it.
  const QString id = repo.pages().createCollection(QStringLiteral("Reading list")).value().id;
  (void)repo.pages().addField(id, QStringLiteral("Author"));
  struct Book {
    const char* title;
    const char* author;
    const char* price;
    const char* finished;
    const char* due;
  };
  // All values are text, as a person would type them. The finished flag comes in three spellings,
  // and the last row has an empty due date, which leaves days(due) without a date there. For price
  // * 1.2 the rows work out to 15, 1248 and 11.988.
  const Book books[] = {{"Dune", "Frank Herbert", "12.50", "yes", "2025-06-02"},
                        {"The Left Hand of Darkness", "Ursula K. Le Guin", "1040", "no", "2025-07-01"},
                        {"Piranesi", "Susanna Clarke", "9.99", "x", ""}};
  for (const Book& book : books) {
    // The row has to exist first, because its id is the key for each property written below. The
    // column added as "Author" is filled under the lower-case key "author".
    const QString row = repo.pages().addRow(id, QString::fromUtf8(book.title)).value()->id;
    (void)repo.fields().setProperty(row, QStringLiteral("author"), QString::fromUtf8(book.author));
    (void)repo.fields().setProperty(row, QStringLiteral("price"), QString::fromUtf8(book.price));
    (void)repo.fields().setProperty(row, QStringLiteral("finished"),
                                    QString::fromUtf8(book.finished));
    (void)repo.fields().setProperty(row, QStringLiteral("due"), QString::fromUtf8(book.due));
  }
  (void)repo.pages().addComputedColumn(id, QStringLiteral("Days left"), QStringLiteral("days(due)"));
  (void)repo.pages().addComputedColumn(id, QStringLiteral("With tax"), QStringLiteral("price * 1.2"));

  // Stays empty for the other faces, so the dialog then finds nothing published.
  QList<ApiForm> forms;
  if (face == QStringLiteral("link")) {
    // The fourth value is the collection's id, which links the form to the page the dialog is
    // opened for.
    forms.append(ApiForm{QStringLiteral("f1"), QStringLiteral("Reading list"),
                         QStringLiteral("https://forms.nolvex.example/f/8kq2m"), id,
                         {{QStringLiteral("Name"), FormFieldKind::text, true, {}},
                          {QStringLiteral("author"), FormFieldKind::text, false, {}},
                          {QStringLiteral("price"), FormFieldKind::number, false, {}}},
                         true});
  }
  // Done before the section and the dialog are built, so both start with the fake API.
  container.overrideWith(nolvexApiProvider,
                         std::shared_ptr<NolvexApi>(std::make_shared<HarnessFormsApi>(forms)));

  // Declared after the container, so it is destroyed first and takes its child widgets with it
  // while the container they were given still exists.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Collection"));
  window.resize(1100, 640);
  QPalette palette = window.palette();
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  palette.setColor(QPalette::Window, QColor::fromRgba(colors.surface));
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(16, 16, 16, 16);
  // The block is read here, after the columns and rows were written, so the section gets the
  // stored state and not one from before the seeding.
  auto* section = new CollectionSection(container, *repo.tasks().getBlock(id).value(), true, &window);
  layout->addWidget(section);
  // The stretch takes the spare height and keeps the section at the top of the window.
  layout->addStretch(1);
  window.show();
  // exec() has not started yet, so queued show, layout and update events are only delivered by
  // hand. A few passes are made because handling one event can post others.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();

  CollectionFormDialog* dialog = nullptr;
  if (face != QStringLiteral("table")) {
    // The table is derived from the stored blocks with the same fixed time the planner uses. Only
    // its columns and schema go on to the dialog.
    const CollectionTable table = CollectionTable::derive(*repo.tasks().getBlock(id).value(),
                                                          repo.tasks().getAllBlocks().value(), now);
    dialog = new CollectionFormDialog(container, *repo.tasks().getBlock(id).value(), table.columns,
                                      table.schema, &window);
    dialog->show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  }
  if (args.isSet("out")) {
    // grab() draws one widget with its children, so with a dialog open the picture holds the
    // dialog alone, without the table behind it.
    QWidget* shown = dialog ? static_cast<QWidget*>(dialog) : &window;
    // The exit code tells a script whether the picture was written: 0 if so, 1 if not.
    return shown->grab().save(args.value("out")) ? 0 : 1;
  }
  return QApplication::exec();
}
