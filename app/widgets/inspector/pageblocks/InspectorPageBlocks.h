#pragma once
// The inspector's page blocks row: a section for the page shown, storing through the repository
// and hiding the section of a removed page part.

#include <QWidget>

namespace nolvex {

struct SectionViewContext;
struct SectionView;

// The view of the page blocks row, for the inspector's section registry.
SectionView pageBlocksSectionView();

}  // namespace nolvex
