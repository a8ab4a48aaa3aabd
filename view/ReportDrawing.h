#pragma once

#include "platform/DeviceContext.h"
#include "report/Models.h"

#include <optional>

using DrawRoutine = void (*)(platform::DeviceContext& dc, int pageKind);

// The routine of a model row's drawing kind.
DrawRoutine DrawRoutineFor(DrawingKind kind);
// The drawing routine of a model code's row.
DrawRoutine DrawRoutineForModel(int modelCode);

// Width and height in mm of the paper the screen draw covers, by model,
// form, selected heat systems and cold-water temperature.
platform::Size PaperSizeMm();

// The view's draw: nothing without a report (no scroll size then);
// otherwise forces a heat system on for the ЭНРИ-61 family, draws every page
// and returns the scroll size in device pixels.
std::optional<platform::Size> OnDraw(platform::DeviceContext& dc);

// Number of heat systems whose header entry is "1".
int SelectedSystems();
