#pragma once
// Styled runs of text as live markup draws them, free of any drawing toolkit.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace nolvex {

// The look of one run; an absent field is inherited from whatever draws the run.
struct RunStyle {
  std::optional<quint32> color;       // ARGB
  std::optional<quint32> background;  // ARGB
  std::optional<QString> fontFamily;
  std::optional<double> fontSize;
  std::optional<int> fontWeight;     // 700 is bold
  std::optional<double> lineHeight;  // a multiple of the font size
  bool italic = false;
  bool strikeThrough = false;

  bool operator==(const RunStyle&) const = default;
};

struct StyledRun {
  QString text;
  RunStyle style;

  bool operator==(const StyledRun&) const = default;
};

// A whole text: the base style and the runs of all its lines, line breaks included as runs.
struct StyledText {
  RunStyle style;
  QList<StyledRun> runs;

  QString plainText() const {
    QString text;
    for (const StyledRun& run : runs) text += run.text;
    return text;
  }
};

}  // namespace nolvex
