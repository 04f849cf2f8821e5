#pragma once
// The sizes of the question block's editor: its fields, marks, option rows and buttons.

namespace nolvex::QuestionStyle {

inline constexpr double kQuestionSize = 13;
inline constexpr int kQuestionGap = 2;
inline constexpr double kAnswerSize = 13;
inline constexpr int kOptionMark = 16;
inline constexpr double kOptionMarkBorder = 1.5;
inline constexpr double kOptionBoxRadius = 4;
inline constexpr double kOptionDotShare = 0.45;
inline constexpr double kOptionCheck = 12;
inline constexpr int kOptionGap = 6;
inline constexpr double kOptionSize = 12;
inline constexpr double kOptionRemove = 12;
inline constexpr int kOptionRowGap = 2;
inline constexpr int kYesNoGap = 8;

}  // namespace nolvex::QuestionStyle
