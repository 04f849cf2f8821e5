// Opens the task share sheet or the recap sheet in a window over a planner with a few finished
// tasks, to look at (or to save a picture of the window).
//
//   share_sheets_harness [--recap] [--stacked] [--transparent] [--off] [--out OUT.png]
//                        [--save CARD.png]
//   --save presses "Save image" with the save dialog answering that path; --off turns the
//   signature off first.
#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QTimer>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "data/DatabaseProvider.h"
#include "data/TaskQueries.h"
#include "models/task/CompletedSegment.h"
#include "models/task/HistoryEvent.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/share/CardBackgroundChoices.h"
#include "widgets/share/CardBackgroundPicker.h"
#include "widgets/share/CardBackgroundSwatch.h"
#include "widgets/share/CardSaveButton.h"
#include "widgets/share/CardSheetParts.h"
#include "widgets/share/RecapSheet.h"
#include "widgets/share/TaskFlexSheet.h"

namespace {

using namespace nolvex;

// Seeds a bench planner with finished tasks, opens one of the two sheets over a dark window, and
// then works the sheet through its own controls, so the options follow the path of a user's
// clicks. The order is fixed: the file picker is replaced before the container is read, the tasks
// are inserted before a sheet opens, and background and signature are set before saving. The event
// loop runs last, and with --out a timer takes the picture and quits.
TaskBlock finishedTask(const QDateTime& start, qint64 seconds, const QString& title, int i) {
  TaskBlock row = bench::scheduledTask(start, seconds);
  row.title = title;
  row.state = QStringLiteral("completed");
  // The index varies the samples: 0 and 3 get a rating of 4 and the rest none, while 0, 2 and 4
  // are high priority.
  row.rating = i % 3 == 0 ? std::optional<qint64>(4) : std::nullopt;
  row.priority = i % 2 == 0 ? QStringLiteral("high") : QStringLiteral("none");
  // A single segment spans the whole task, so the completed time equals the scheduled time.
  row.completedSegmentsJson = encodeCompletedSegments({{row.start, row.end}});
  row.historyJson =
      encodeHistory({{row.start, HistoryEventType::created, QStringLiteral("Created")},
                     {row.end, HistoryEventType::completed, QStringLiteral("10:00")}});
  return row;
}

// A save dialog that answers one set path.
class AnsweringPicker final : public FilePicker {
 public:
  explicit AnsweringPicker(QString path) : path_(std::move(path)) {}
  bool isAvailable() const override { return true; }
  // The other pickers answer at once with nothing, as if the dialog had been cancelled, so a
  // caller still gets its callback.
  void pickFiles(FileKind, bool, std::function<void(const QStringList&)> done) override {
    done({});
  }
  void openFiles(const OpenDialogRequest&, std::function<void(const QStringList&)> done) override {
    done({});
  }
  // Calls back before returning, so the save goes ahead without a dialog for anyone to answer.
  void saveFile(const SaveDialogRequest&, std::function<void(const QString&)> done) override {
    done(path_);
  }
  void pickFolder(std::function<void(const QString&)> done) override { done({}); }

 private:
  QString path_;
};

// Clicks the matching swatch instead of setting the background directly, so the picker reacts as
// it would to a user. Nothing happens when no swatch matches.
void chooseSwatch(CardBackgroundPicker* picker, CardSwatch wanted) {
  for (CardBackgroundSwatch* swatch : picker->swatches()) {
    if (swatch->swatch() == wanted) swatch->click();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"recap", "Open the recap sheet instead of the share sheet."},
                   {"stacked", "Show the recap's stacked layout."},
                   {"transparent", "Choose the transparent background."},
                   {"off", "Turn the signature off."},
                   {"save", "Press Save image, the dialog answering this path.", "png"},
                   {"out", "Save a picture of the window to this PNG and quit.", "png"}});
  args.process(app);
  bench::BenchPlanner planner;
  Container& container = planner.container();
  // The override comes before the first read from the container below. The new registry holds just
  // this picker.
  if (args.isSet("save")) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel),
                             std::make_shared<AnsweringPicker>(args.value("save")));
    container.overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  }
  // Takes the time from the container's clock, so the sample tasks are dated by the same clock the
  // container provides.
  const QDateTime now = container.read(clockProvider)->now();
  const QStringList titles = {"Deep work: launch plan", "Morning run", "Inbox zero",
                              "Read two chapters", "Call the bank"};
  // Keeps copies of the rows, because the share sheet is opened with a task and not with an index.
  std::vector<TaskBlock> rows;
  (void)bench::insertTasks(*container.read(databaseProvider), 5, [&](int i) {
    // Starts are 12 hours apart going back, and durations shrink: index 0 began 12 hours ago and
    // ran 9600 seconds, index 4 began 60 hours ago and ran 2400. Each one has therefore ended
    // before now. The titles are read by the same index, so the list must be at least as long as
    // the number of tasks.
    TaskBlock row = finishedTask(now.addSecs(-(i + 1) * 86400LL / 2), 1800LL * (5 - i) + 600,
                                 titles[i], i);
    rows.push_back(row);
    return row;
  });

  // Declared after the planner, so the window and its sheet are destroyed while the planner's
  // container still exists.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Share sheets"));
  window.resize(760, 1060);
  QPalette dark = window.palette();
  dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
  window.setPalette(dark);
  window.setAutoFillBackground(true);
  window.show();
  if (args.isSet("recap")) {
    showRecap(container, &window);
    // The sheet is looked up right after the call and used unchecked, so showRecap has to have
    // made it a child of the window by the time it returns.
    auto* sheet = window.findChild<RecapSheet*>();
    if (args.isSet("stacked")) sheet->stepLayout(true);
    if (args.isSet("transparent")) chooseSwatch(sheet->picker(), CardSwatch::transparent);
    if (args.isSet("off")) sheet->markSwitch()->click();
    // The recap is saved only once the sheet signals that it is shown, whereas the task sheet
    // below is saved straight away. Having the sheet as the context ends the connection along with
    // it.
    if (args.isSet("save")) {
      QObject::connect(sheet, &RecapSheet::recapShown, sheet, [sheet] { sheet->saveButton()->click(); });
    }
  } else {
    showTaskFlexSheet(container, &window, rows.front());
    auto* sheet = window.findChild<TaskFlexSheet*>();
    if (args.isSet("transparent")) chooseSwatch(sheet->picker(), CardSwatch::transparent);
    if (args.isSet("off")) sheet->markSwitch()->click();
    if (args.isSet("save")) sheet->saveButton()->click();
  }
  if (args.isSet("out")) {
    const QString out = args.value("out");
    // The timer fires once the event loop below is running, leaving 1.5 seconds for the sheet to
    // open and paint. The path is captured by value because the local string is gone by then.
    QTimer::singleShot(1500, &window, [&window, out] {
      window.grab().save(out);
      QApplication::quit();
    });
  }
  return app.exec();
}
