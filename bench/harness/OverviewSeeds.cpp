/*
 * Fills a task repository with notes, links and attachments, and writes the sample files those
 * attachments name. Links are made in a second pass, because a link token needs the id its target
 * gets when it is created. The hover helper works on a window that already shows the graph, so it
 * comes after the seeding and the layout. Creation results that are needed later are unwrapped
 * directly, so the repository must accept these tasks.
 */
#include "OverviewSeeds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>

#include "models/links/BlockLink.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "widgets/palette/LinkGraphCanvas.h"

namespace nolvex {

void seedGraphNotes(TaskRepository& repo, const QDateTime& now) {
  const QStringList titles = {"Launch plan",   "Budget",        "Hiring",      "Roadmap",
                              "Design review", "User research", "Pricing",     "Onboarding",
                              "Support desk",  "Release notes", "Retro notes", "Metrics"};
  QList<TaskBlock> notes;
  for (int i = 0; i < titles.size(); ++i) {
    NewBlockOptions options;
    options.title = titles[i];
    // One note a day around now: the first starts six days earlier, Pricing (index 6) at now and
    // Metrics (index 11) five days later.
    const QDateTime start = now.addDays(i - 6);
    notes.append(repo.tasks().createBlock(start, start.addSecs(3600), options).value());
  }
  static_cast<void>(repo.fields().setTags(notes[0].id, {"work", "q3"}));
  // Pairs of indexes into titles, from the note that holds the link to the one it names. Launch
  // plan (0) takes part in five: four going out and one coming in from Metrics. Reordering titles
  // changes what is linked.
  const QList<std::pair<int, int>> links = {{0, 1}, {0, 2}, {0, 3}, {0, 6}, {3, 4},  {4, 5},
                                            {5, 7}, {6, 1}, {8, 7}, {9, 3}, {10, 9}, {11, 0}};
  // Gathers the tokens of each source note first, so its description is set once with all its
  // links. Note 0 gets four tokens in one text; notes with no outgoing link, such as 1 and 2, are
  // not touched.
  QHash<int, QString> texts;
  for (const auto& [from, to] : links) {
    texts[from] += BlockLink::token(notes[to].title, notes[to].id) + QStringLiteral(" ");
  }
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    static_cast<void>(repo.fields().setDescription(notes[it.key()].id, it.value()));
  }
  const QStringList loose = {"Groceries", "Book ideas", "Gift list", "Trip", "Reading", "Garden"};
  for (int i = 0; i < loose.size(); ++i) {
    NewBlockOptions options;
    options.title = loose[i];
    const QDateTime start = now.addDays(i + 1);
    static_cast<void>(repo.tasks().createBlock(start, start.addSecs(1800), options));
  }
}

void hoverGraphNote(QWidget* window) {
  auto* canvas = window->findChild<LinkGraphCanvas*>();
  // Does nothing without a canvas or with an empty graph, where nodes.first() would have no
  // element to give.
  if (!canvas || canvas->view().graph.isEmpty()) return;
  const GraphNode& node = canvas->view().graph.nodes.first();
  // The position is worked out from the canvas's present size, so the window must be laid out
  // before this call.
  const QPointF at = GraphGeometry::centreOf(node, canvas->size());
  QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
}

QString writeSamplePdf(const QString& folder) {
  const QString path = QDir(folder).filePath(QStringLiteral("Quarterly report.pdf"));
  QPdfWriter writer(path);
  // At 72 dots per inch one painter unit is one point, so the text starts 40 points from the left
  // and its lines are 24 points apart.
  writer.setResolution(72);
  QPainter painter(&writer);
  const QStringList lines = {
      "Quarterly report", "Revenue grew by twelve percent over the quarter.",
      "Support tickets fell after the new onboarding flow shipped.",
      "Next quarter: pricing review, hiring for design, and the launch plan."};
  for (int page = 1; page <= 3; ++page) {
    // The writer already starts on a first page, so a new one is asked for only before pages 2 and
    // 3.
    if (page > 1) writer.newPage();
    for (int i = 0; i < lines.size(); ++i) {
      painter.drawText(QPointF(40, 50 + i * 24), lines[i] + QStringLiteral(" (page %1)").arg(page));
    }
  }
  return path;
}

QString writeSamplePicture(const QString& folder) {
  const QString path = QDir(folder).filePath(QStringLiteral("whiteboard.png"));
  QImage picture(960, 600, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 960, 600);
  sky.setColorAt(0, QColor(0x4c, 0x8b, 0xf5));
  sky.setColorAt(1, QColor(0x8b, 0x5c, 0xf6));
  painter.fillRect(picture.rect(), sky);
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(480, 300), 180, 120);
  painter.end();
  picture.save(path);
  return path;
}

void seedKeptFiles(TaskRepository& repo, const QDateTime& now, const QString& folder) {
  static_cast<void>(repo.tasks().createUnscheduled(QStringLiteral("Sort the receipts")));
  static_cast<void>(repo.tasks().createUnscheduled(QStringLiteral("Call the plumber")));
  NewBlockOptions options;
  options.title = QStringLiteral("Weekly report");
  const TaskBlock task =
      repo.tasks().createBlock(now.addSecs(3600), now.addSecs(7200), options).value();
  // The first two files are written while this list is built; the spreadsheet is only named, which
  // makes it the one that is gone.
  static_cast<void>(repo.fields().setAttachments(
      task.id, {writeSamplePdf(folder), writeSamplePicture(folder),
                QDir(folder).filePath(QStringLiteral("old-budget.xlsx"))}));
}

}  // namespace nolvex
