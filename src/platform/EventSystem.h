#pragma once

// The event system lives with the widgets it routes input to.
#include "platform/Widgets.h"
