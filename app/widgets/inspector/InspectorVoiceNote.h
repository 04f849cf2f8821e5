#pragma once
// The task's own voice note as the inspector shows it: the section, storing through the
// repository as "Update voice note".

class QWidget;

namespace nolvex {

class Container;
class VoiceNoteSection;
struct TaskBlock;

// Keyed "voice-<task>-1"; its change callback needs no view, so a recording finished after the
// section went away still reaches the task.
VoiceNoteSection* makeInspectorVoiceNote(Container& container, const TaskBlock& row,
                                         QWidget* parent = nullptr);

}  // namespace nolvex
