#include "core/cells/Container.h"
#include "models/inspector/InspectorPageContent.h"
#include "data/tables/TaskBlocks.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/DescriptionSection.h"
#include "widgets/inspector/InspectorSectionRegistry.h"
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

// Row 2 and the placed notes block: the page's description with live markup.
SectionView descriptionSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return makeDescriptionSection(context.container, context.row.id, context.content.page,
                                  context.content.description, context.planned.editable, parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<DescriptionEditor*>(shown)->setDescription(context.content.description);
  };
  return view;
}

InspectorSectionRegistry builtInInspectorSections() {
  InspectorSectionRegistry registry;
  registry.add(InspectorSection::description, descriptionSectionView());
  registry.add(InspectorSection::canvas, canvasSectionView());
  return registry;
}

}  // namespace

const InspectorSectionRegistry& inspectorSections() {
  static const InspectorSectionRegistry registry = builtInInspectorSections();
  return registry;
}

}  // namespace nolvex
