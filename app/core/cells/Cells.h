#pragma once
// Everything needed to declare, read and watch state cells.

#include "core/cells/AsyncValue.h"
#include "core/cells/Container.h"
#include "core/cells/Family.h"
#include "core/cells/Notifier.h"
#include "core/cells/NotifierCell.h"
#include "core/cells/StreamCell.h"
#include "core/cells/ValueCell.h"
