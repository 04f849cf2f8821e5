#pragma once
// Where the views of the inspector's sections plug in: each section's own area registers how its
// view is made and brought up to date, and the panel places it where the page's plan says.

#include <QMap>
#include <QWidget>
#include <functional>

#include "models/inspector/SectionPlan.h"

namespace nolvex {

class Container;
struct InspectorPageContent;
struct TaskBlock;

struct SectionViewContext {
  Container& container;
  // The row and the page's content as read in this build.
  const TaskBlock& row;
  const InspectorPageContent& content;
  const PlannedSection& planned;
  // Takes a section off the page, starting from the layout read in this build.
  std::function<void(PageSection section)> hide;
  // What a page-part block of that kind draws in its place: the section, in its lock wrapper
  // where it has one, or none.
  std::function<QWidget*(PageBlockKind kind, QWidget* parent)> buildPlaced;
};

struct SectionView {
  std::function<QWidget*(const SectionViewContext& context, QWidget* parent)> make;
  // Brings a kept view up to date in place, never under the user's caret.
  std::function<void(QWidget* view, const SectionViewContext& context)> refresh;
};

class InspectorSectionRegistry {
 public:
  void add(InspectorSection section, SectionView view) { views_.insert(section, std::move(view)); }
  // None while the section's view is not in this build: its row stays empty.
  const SectionView* find(InspectorSection section) const {
    const auto found = views_.constFind(section);
    return found == views_.constEnd() ? nullptr : &*found;
  }

 private:
  QMap<InspectorSection, SectionView> views_;
};

// The views of every section this build has.
const InspectorSectionRegistry& inspectorSections();

}  // namespace nolvex
