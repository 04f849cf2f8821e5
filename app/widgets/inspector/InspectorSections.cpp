#include "core/cells/Container.h"
#include "models/inspector/InspectorPageContent.h"
#include "widgets/inspector/InspectorSectionRegistry.h"
#include "widgets/inspector/SeriesSections.h"
#include "widgets/inspector/TitleSection.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"
#include "widgets/inspector/canvas/InspectorCanvasSection.h"

namespace nolvex {

namespace {

// Row 5a and the page-canvas block: the page's drawing as a collapsed card.
SectionView canvasSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return makeInspectorCanvasSection(
        context.container, context.row, context.content.page, !context.planned.editable,
        context.planned.placed ? CanvasPlacement::placedBlock : CanvasPlacement::sectionList,
        parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<DrawingCanvasSection*>(shown)->setContent(context.content.canvasJson);
  };
  return view;
}

InspectorSectionRegistry builtInInspectorSections() {
  InspectorSectionRegistry registry;
  registry.add(InspectorSection::canvas, canvasSectionView());
  registry.add(InspectorSection::taskStack, taskStackSectionView());
  registry.add(InspectorSection::recurrenceHistory, recurrenceHistorySectionView());
  registry.add(InspectorSection::titleField, titleFieldSectionView());
  return registry;
}

}  // namespace

const InspectorSectionRegistry& inspectorSections() {
  static const InspectorSectionRegistry registry = builtInInspectorSections();
  return registry;
}

}  // namespace nolvex
