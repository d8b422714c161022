#pragma once
// Everything game code needs to read input: the actions, sets of them and the input source.

#include "platform/core/Action.h"
#include "platform/core/ActionSet.h"
#include "platform/core/InputSource.h"
