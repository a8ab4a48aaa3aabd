/*
 * Picks the drawing routine for a meter model, runs it for the screen and works out how large the
 * drawn area is. The model row supplies both the routine and the page set, and the header and form
 * settle the page count. OnDraw ties these together and may change the header before it draws.
 */
#include "view/ReportDrawing.h"

#include "report/Models.h"
#include "state/ReportState.h"
#include "view/Draw60.h"
#include "view/Draw61.h"
#include "view/Draw61Plus.h"
#include "view/Draw62.h"
#include "view/Draw63.h"
#include "view/PageFrame.h"
#include "view/StateWrites.h"

#include <algorithm>
#include <iterator>

namespace {

// One routine per DrawingKind, in its order.
constexpr DrawRoutine kDrawRoutines[] = {DrawReport60, DrawReport61, DrawReport61Plus, DrawReport62,
                                         DrawReport63};
// Catches a missing or extra routine, but not a wrong order, which would draw another family's
// report.
static_assert(std::size(kDrawRoutines) == kDrawingKinds);

// The ЭНРИ-61 family has no page without a heat system.
bool NeedsHeatSystem(const ModelRow& model) {
    return model.family == ModelFamily::Enri61;
}

} // namespace

DrawRoutine DrawRoutineFor(DrawingKind kind) {
    return kDrawRoutines[static_cast<std::size_t>(kind)];
}

DrawRoutine DrawRoutineForModel(int modelCode) {
    return DrawRoutineFor(ModelOrEnri60(modelCode).drawing);
}

int SelectedSystems() {
    return static_cast<int>(std::count(g_Header.Systems.begin(), g_Header.Systems.end(), "1"));
}

platform::Size PaperSizeMm() {
    const int systems = SelectedSystems();
    switch (ModelOrEnri60(g_Meter.ModelCode).pages) {
    case PageSet::TwoPerSystem:
        // Each system takes two landscape pages of 210 mm, so three need 1260; with none selected
        // the height stays at 420.
        return {.cx = 297, .cy = systems == 3 ? 1260 : systems == 2 ? 840 : 420};
    case PageSet::Two:
        return {.cx = 297, .cy = 420};
    case PageSet::TwoAndColdWater:
        return {.cx = 297, .cy = g_Header.ColdWaterTemp.empty() ? 630 : 420};
    case PageSet::ByForm:
        break;
    }
    // This form stacks portrait pages of 297 mm, one per selected system and at least one.
    if (g_Report.FormName == kFormA0)
        return {.cx = 210, .cy = systems == 3 ? 891 : systems == 2 ? 594 : 297};
    return {.cx = 297, .cy = 420};
}

std::optional<platform::Size> OnDraw(platform::DeviceContext& dc) {
    if (!g_Tables.Ready)
        return std::nullopt;
    const view::Scale scale = view::DeviceScale(dc);
    // The ЭНРИ-61 family has no page without a heat system; the choice
    // persists into LastRep.rpt.
    if (NeedsHeatSystem(ModelOrEnri60(g_Meter.ModelCode)) && SelectedSystems() == 0)
        view::TickFirstHeatSystem();
    DrawRoutineForModel(g_Meter.ModelCode)(dc, view::PAGE_SCREEN);
    // Taken after the drawing, since drawing can change the form, systems and cold-water
    // temperature that the size depends on.
    const platform::Size paper = PaperSizeMm();
    return platform::Size{.cx = static_cast<int>(scale.x * paper.cx),
                          .cy = static_cast<int>(scale.y * paper.cy)};
}
