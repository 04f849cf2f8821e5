#pragma once
// How an import the user waits for runs: its files read and checked on a worker, then its write
// in short turns of the event loop (ImportWriteRun), with the progress card over the window and
// a cancel that stops either part and leaves nothing written. The job deletes itself once ended.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <memory>

#include "state/imports/ImportWriteRun.h"
#include "utils/WorkWatch.h"
#include "utils/import/ImportReading.h"
#include "widgets/common/WorkProgress.h"

class QWidget;

namespace nolvex {

class Container;

class ImportJob final : public QObject {
  Q_OBJECT

 public:

  using WriteDone = std::function<void(ImportWriteRun::End end, const QString& error)>;

  // The progress card, titled, will cover the window of view once the job has run a moment.
  // keep (what the starting flow needs alive until the job is over) is let go when it ends.
  ImportJob(Container& container, QWidget* view, const QString& title,
            std::shared_ptr<void> keep = {});
  ~ImportJob() override;

  // Runs reader on a worker under the stage text, then then(what it read) here; a cancel while
  // it reads hands over a cancelled reading, whatever the worker got.
  template <class T>
  void read(const QString& stage, std::function<ImportReading<T>(const WorkWatch&)> reader,
            std::function<void(ImportReading<T>)> then);
  // Writes in turns under the stage text, with the card up, then done(how it ended).
  void write(const QString& stage, ImportWrite write, WriteDone done);
  // Takes the card away until the next read or write, and stops a pending one from showing:
  // the flow asks the user something in between.
  void pause();
  // The job is over: the card goes, keep is let go, and the job is deleted on the next turn.
  void end();

 private:
  void follow(const QString& stage);

  Container& container_;
  WorkProgress* progress_;
  std::shared_ptr<std::atomic_bool> cancelled_ = std::make_shared<std::atomic_bool>(false);
  // A worker's progress in thousandths, read by the poll.
  std::shared_ptr<std::atomic_int> permille_ = std::make_shared<std::atomic_int>(0);
  QTimer poll_;
  QPointer<ImportWriteRun> run_;
  std::shared_ptr<void> keep_;
};

template <class T>
void ImportJob::read(const QString& stage, std::function<ImportReading<T>(const WorkWatch&)> reader,
                     std::function<void(ImportReading<T>)> then) {
  follow(stage);
  auto cancelled = cancelled_;
  auto permille = permille_;
  QtConcurrent::run([reader = std::move(reader), cancelled, permille]() {
    const WorkWatch watch([cancelled] { return cancelled->load(); },
                          [permille](double share) { permille->store(int(share * 1000)); });
    try {
      return reader(watch);
    } catch (const std::exception& error) {
      return ImportReading<T>::unreadable(QString::fromUtf8(error.what()));
    } catch (...) {
      return ImportReading<T>::unreadable(QStringLiteral("unknown error"));
    }
  }).then(this, [this, then = std::move(then)](QFuture<ImportReading<T>> read) {
    poll_.stop();
    // Taken out of the worker's result, never copied: a reading at its limits holds a whole
    // file's rows, and copying them here would hold the window for as long as the copy takes.
    ImportReading<T> reading = read.takeResult();
    if (cancelled_->load()) reading = ImportReading<T>::stopped();
    then(std::move(reading));
  });
}

}  // namespace nolvex
