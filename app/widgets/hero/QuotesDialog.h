#pragma once
// The quotes dialog: how often the quotes shuffle, the pool with its built-in line and the user's
// quotes, and the ways to add, edit and remove them. It follows the pool, the stored hours and
// the current quote while it is open.

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <functional>

#include "models/shell/Quote.h"
#include "theme/TarpinColors.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class Container;
class FilterChip;
class GlyphButton;

// One choice of the shuffle interval.
class HourChip final : public QWidget {
  Q_OBJECT

 public:
  HourChip(int hours, bool selected, const TarpinColors& colors, QWidget* parent = nullptr);

  int hours() const { return hours_; }
  FilterChip* chip() const { return chip_; }
  // "1h" … "12h" below a day, whole days from there on: "1d", "2d".
  static QString labelFor(int hours);

 signals:
  void chosen(int hours);

 private:
  int hours_;
  FilterChip* chip_;
};

// One quote of the pool: its mark, text and author, and the lock or its actions.
class QuoteRow final : public QWidget {
  Q_OBJECT

 public:
  QuoteRow(Container& container, const Quote& quote, bool current, QWidget* parent = nullptr);

  const Quote& quote() const { return quote_; }
  bool isCurrent() const { return current_; }
  // The lock of the built-in line; none on a user quote.
  QWidget* lock() const { return lock_; }
  // "Edit this quote" and "Remove this quote"; none on the built-in line.
  GlyphButton* editAction() const { return edit_; }
  GlyphButton* removeAction() const { return remove_; }

 private:
  Quote quote_;
  bool current_;
  QWidget* lock_ = nullptr;
  GlyphButton* edit_ = nullptr;
  GlyphButton* remove_ = nullptr;
};

class QuotesDialog final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHourChoices[] = {1, 3, 6, 12, 24, 48};

  explicit QuotesDialog(Container& container, QWidget* parent = nullptr);

  QList<HourChip*> chips() const { return chips_; }
  // The one-quote note; hidden while the pool holds more.
  QLabel* note() const { return note_; }
  QLabel* countLabel() const { return count_; }
  QPushButton* addButton() const { return add_; }
  QList<QuoteRow*> rows() const { return rows_; }
  QScrollArea* poolArea() const { return pool_; }
  QPushButton* doneButton() const { return done_; }

 private:
  void refresh();

  Container& container_;
  TarpinColors colors_;
  QList<HourChip*> chips_;
  QLabel* note_;
  QLabel* count_;
  QPushButton* add_;
  QScrollArea* pool_;
  QWidget* poolBody_;
  QVBoxLayout* poolRows_;
  QList<QuoteRow*> rows_;
  QPushButton* done_;
};

// Opens the quotes dialog over the window of over; done runs once when it closes.
void showQuotesDialog(Container& container, QWidget* over, std::function<void()> done = {});

}  // namespace nolvex
