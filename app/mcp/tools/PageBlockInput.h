#pragma once
// A new page block built from an agent's arguments, each argument checked in a fixed order and the
// first bad one named in a sentence for the agent.

#include <QList>
#include <QStringList>
#include <optional>

#include "core/Json.h"
#include "models/page/PageBlock.h"

namespace nolvex::PageBlockInput {

// The twenty kinds an agent may add, in the order they are offered.
const QList<PageBlockKind>& contentKinds();

// Reads kind, title, body, links, checks, cells, bars, imagePath, space, questionType and totals,
// in this order, and fills every field of a new block with a fresh id.
PageBlock _buildContentBlock(const Json& args);
// "kind", trimmed, exactly one of the twenty kind names.
PageBlockKind _requiredContentKind(const Json& args);
// "links": absent or null, else an array whose texts are kept in order and other entries dropped.
QStringList _optionalStringList(const Json& args);
// "checks": objects with a non-blank "text" (kept trimmed), ticked only by the boolean true.
QList<PageBlockCheck> _optionalChecks(const Json& args);
// "cells": rows of cells, each cell as its text, null as an empty cell.
PageTable _optionalGrid(const Json& args);
// "bars": objects with a text "label" and a numeric "value".
QList<PageBlockBar> _optionalBars(const Json& args);
// "questionType": one of the seven answer types as exact text.
std::optional<QuestionType> _optionalQuestionType(const Json& args);

}  // namespace nolvex::PageBlockInput
