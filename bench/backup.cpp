// Speed of the backup archive over a generated planner folder (files of photo-like bytes and a
// WAL database of blobs): the database snapshot alone, the whole archive written on a worker with
// the longest stall of the main loop meanwhile (the lag of a 5 ms timer; the goal is under
// 50 ms), and the staging of that archive for a restore. Args: MiB of files, MiB of database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>

#include "BenchSupport.h"

#include "utils/backup/BackupArchive.h"
#include "utils/backup/DatabaseSnapshot.h"
#include "utils/backup/StagedRestore.h"

namespace {

constexpr qint64 kBackupBenchMiB = 1 << 20;
constexpr qint64 kBackupBenchFileMiB = 4;

nolvex::BackupLayout backupBenchLayout() {
  return nolvex::BackupLayout{QStringLiteral("tarpin.sqlite"),
                              {QStringLiteral("mcp_endpoint.json"),
                               QStringLiteral("nolvex_session.json")}};
}

QByteArray backupBenchBytes(qint64 size, quint32 seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator random(seed);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

void writeBackupBenchTree(const QString& support, qint64 filesMiB, qint64 databaseMiB) {
  for (qint64 i = 0; i * kBackupBenchFileMiB < filesMiB; ++i) {
    const QString folder = QDir(support).filePath(QStringLiteral("attachments/f%1").arg(i % 16));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("photo-%1.jpg").arg(i)));
    if (file.open(QIODevice::WriteOnly))
      file.write(backupBenchBytes(kBackupBenchFileMiB * kBackupBenchMiB, static_cast<quint32>(i)));
  }
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(QDir(support).filePath("tarpin.sqlite")).constData(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE blob(id INTEGER PRIMARY KEY, b BLOB);"
               "BEGIN;", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO blob(b) VALUES(?1)", -1, &insert, nullptr);
  const QByteArray row = backupBenchBytes(256 * 1024, 7);
  for (qint64 i = 0; i < databaseMiB * 4; ++i) {
    sqlite3_bind_blob(insert, 1, row.constData(), static_cast<int>(row.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void BM_BackupArchive(benchmark::State& state) {
  const qint64 filesMiB = state.range(0);
  const qint64 databaseMiB = state.range(1);
  QTemporaryDir dir(QDir::current().filePath(QStringLiteral("backup-bench-XXXXXX")));
  const QString support = QDir(dir.path()).filePath(QStringLiteral("support"));
  writeBackupBenchTree(support, filesMiB, databaseMiB);
  const QString archive = QDir(dir.path()).filePath(QStringLiteral("backup.zip"));

  double snapshotSeconds = 0, archiveSeconds = 0, stagingSeconds = 0;
  qint64 longestStallMs = 0, baselineStallMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const nolvex::Status snapped = nolvex::snapshotDatabase(
        QDir(support).filePath("tarpin.sqlite"), QDir(dir.path()).filePath("snapshot.sqlite"));
    snapshotSeconds = clock.nsecsElapsed() / 1e9;
    QFile::remove(QDir(dir.path()).filePath("snapshot.sqlite"));
    if (!snapped) state.SkipWithError(snapped.error().toUtf8().constData());

    // The main loop ticks every 5 ms while the worker archives; the longest late tick is the
    // longest stall a user would feel. The same loop left idle as long beforehand tells what the
    // machine's own load costs.
    baselineStallMs = nolvex::bench::longestMainLoopStall([](QEventLoop& loop) {
      QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    });
    QFutureWatcher<nolvex::Status> watcher;
    clock.restart();
    longestStallMs = nolvex::bench::longestMainLoopStall([&](QEventLoop& loop) {
      QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
      watcher.setFuture(QtConcurrent::run([&] {
        return nolvex::BackupArchive::write(support, backupBenchLayout(),
                                            nolvex::ArchiveScope::whole, archive);
      }));
    });
    archiveSeconds = clock.nsecsElapsed() / 1e9;
    if (!watcher.result()) state.SkipWithError(watcher.result().error().toUtf8().constData());

    clock.restart();
    auto staged = nolvex::StagedRestore::prepare(archive, support, backupBenchLayout());
    stagingSeconds = clock.nsecsElapsed() / 1e9;
    if (!staged) state.SkipWithError(staged.error().toUtf8().constData());
  }
  const double totalMiB = static_cast<double>(filesMiB + databaseMiB);
  state.counters["archive_MB_per_s"] = totalMiB / archiveSeconds;
  state.counters["archive_s"] = archiveSeconds;
  state.counters["snapshot_s"] = snapshotSeconds;
  state.counters["longest_stall_ms"] = static_cast<double>(longestStallMs);
  state.counters["idle_stall_ms"] = static_cast<double>(baselineStallMs);
  state.counters["staging_s"] = stagingSeconds;
  state.counters["archive_MiB"] =
      static_cast<double>(QFileInfo(archive).size()) / static_cast<double>(kBackupBenchMiB);
}

BENCHMARK(BM_BackupArchive)
    ->Args({64, 16})
    ->Args({1024, 200})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return nolvex::bench::runBenchmarks(argc, argv); }
