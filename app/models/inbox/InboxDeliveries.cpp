/*
 * Turns a batch of deliveries into one readable message and keeps the list of adopted ids as JSON
 * text. Form answers are grouped by form title and yield one sentence per form, followed by a
 * single sentence for all tasks. The id functions are a pair: what encodeAdopted writes,
 * decodeAdopted reads back as the old list for the next round.
 */
#include "models/inbox/InboxDeliveries.h"

namespace nolvex::InboxDeliveries {

namespace {

// "A", "A and B", "A, B and C", "A, B and 3 more".
QString namesOf(const QStringList& names) {
  // Needs at least one name, since last() on an empty list is invalid; the callers below only pass
  // filled lists. Four names give "A, B and 2 more".
  if (names.size() == 1) return names.first();
  if (names.size() <= 3) {
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.last();
  }
  return names.mid(0, 2).join(QStringLiteral(", ")) +
         QStringLiteral(" and %1 more").arg(names.size() - 2);
}

QString quoted(const QString& text) {
  return u'"' + text + u'"';
}

}  // namespace

std::optional<QString> arrived(const QList<InboxDelivery>& deliveries) {
  if (deliveries.isEmpty()) return std::nullopt;
  QStringList formTitles;
  QList<QStringList> answerTitles;
  QStringList taskTitles;
  QStringList vias;
  for (const InboxDelivery& delivery : deliveries) {
    if (const auto* answer = std::get_if<FormResponse>(&delivery.kind)) {
      const QString form =
          answer->formTitle.isEmpty() ? QStringLiteral("your form") : answer->formTitle;
      // The two lists run in parallel: answerTitles[i] belongs to formTitles[i], so both grow
      // together. Forms stay in order of first appearance.
      qsizetype group = formTitles.indexOf(form);
      if (group < 0) {
        formTitles << form;
        answerTitles << QStringList();
        group = formTitles.size() - 1;
      }
      answerTitles[group] << answer->title;
    } else if (const auto* task = std::get_if<ApiTask>(&delivery.kind)) {
      taskTitles << quoted(task->title);
      if (!task->via.isEmpty() && !vias.contains(task->via)) vias << task->via;
    }
  }
  QStringList sentences;
  for (qsizetype i = 0; i < formTitles.size(); ++i) {
    sentences << namesOf(answerTitles[i]) + QStringLiteral(" filled in ") + formTitles[i];
  }
  if (!taskTitles.isEmpty()) {
    // With two or more different senders no single one fits the sentence, so it ends at "arrived".
    const QString from = vias.size() == 1 ? QStringLiteral(" from ") + vias.first() : QString();
    sentences << namesOf(taskTitles) + QStringLiteral(" arrived") + from;
  }
  return sentences.join(QStringLiteral(". ")) + u'.';
}

QString encodeAdopted(const QStringList& old, const QStringList& added) {
  QStringList ids = old;
  for (const QString& id : added) {
    // Checking the growing list also drops repeats within added; a known id keeps its old place.
    if (!ids.contains(id)) ids << id;
  }
  // With 500 old and 3 new ids, mid(3) drops the three oldest.
  if (ids.size() > kKeptIds) ids = ids.mid(ids.size() - kKeptIds);
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(toUtf8(id));
  return fromUtf8(list.dump());
}

QStringList decodeAdopted(const std::optional<QString>& text) {
  QStringList ids;
  if (!text || text->isEmpty()) return ids;
  const Json list = parseJson(*text);
  if (!list.is_array()) return ids;
  for (const Json& element : list) {
    if (element.is_string()) ids << fromUtf8(element.get<std::string>());
  }
  return ids;
}

}  // namespace nolvex::InboxDeliveries
