#pragma once
// The strokes a signature pad shows, and the rule that tells a late echo of the pad's own save
// from a real change of the stored body (an undo, a clear seen from elsewhere).

#include <QList>
#include <QString>
#include <QStringList>

#include "models/canvas/CanvasStroke.h"

namespace nolvex {

class SignatureStrokes {
 public:
  // The strokes of the body the pad is first shown with.
  explicit SignatureStrokes(const QString& body);

  // No strokes for blank text, text that is not JSON or not a list; unreadable strokes skipped.
  static QList<CanvasStroke> decode(const QString& body);
  // "" for no strokes, else the compact JSON list of the strokes.
  static QString encode(const QList<CanvasStroke>& strokes);

  const QList<CanvasStroke>& strokes() const { return strokes_; }
  // Bodies committed whose echo has not come back yet, oldest first.
  const QStringList& pending() const { return pending_; }

  // The pad's strokes become `strokes`; answers the body to store, remembered as pending.
  QString commit(QList<CanvasStroke> strokes);

  // The pad is rebuilt with the stored body; answers whether the strokes shown changed.
  // A body equal to a pending commit is its echo: it and every older pending commit are done
  // and the strokes stay. While commits are pending, another body replaces the strokes unless
  // it holds fewer of them (a save that arrived late) or is the encoding of the strokes. With
  // none pending, every body that is not the encoding of the strokes is taken, fewer strokes
  // or not (an undo).
  bool receive(const QString& body);

 private:
  QList<CanvasStroke> strokes_;
  QString lastBody_;
  QStringList pending_;
};

}  // namespace nolvex
