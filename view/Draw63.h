#pragma once

#include "platform/DeviceContext.h"

#include <string>

// Draws the report on the device: every page for PAGE_SCREEN, page n for
// a printed page kind n.
void DrawReport63(platform::DeviceContext& dc, int pageKind);

// The name of the connection scheme whose code the text holds.
std::string SchemeName(const std::string& text);
