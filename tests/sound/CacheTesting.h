#pragma once
// Test helpers: the files of a cache folder, and waiting on the event loop for a cache's answers.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <functional>
#include <optional>

namespace nolvex::testing {

// The file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool putFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One answer of a cache: whether it came, and the path it gave.
struct RenderAnswer {
  bool answered = false;
  std::optional<QString> path;

  std::function<void(std::optional<QString>)> receiver() {
    return [this](std::optional<QString> answer) {
      answered = true;
      path = std::move(answer);
    };
  }
};

// Runs the event loop until every answer came or ten seconds passed; true when all came.
inline bool awaitAnswers(std::initializer_list<const RenderAnswer*> answers) {
  QElapsedTimer timer;
  timer.start();
  auto allCame = [&] {
    for (const RenderAnswer* answer : answers) {
      if (!answer->answered) return false;
    }
    return true;
  };
  while (!allCame() && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return allCame();
}

}  // namespace nolvex::testing
