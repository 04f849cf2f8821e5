#pragma once
// The section view of the task's title where a page-title block places it inside page 1: the
// same title field as the header's, at the header's title size times the text scale.

#include "widgets/inspector/InspectorSectionRegistry.h"

namespace nolvex {

SectionView titleFieldSectionView();

}  // namespace nolvex
