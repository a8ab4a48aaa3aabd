#pragma once

#include "platform/DeviceContext.h"

// Draws the report on the device: every page for PAGE_SCREEN, page n for
// a printed page kind n.
void DrawReport63(platform::DeviceContext& dc, int pageKind);
