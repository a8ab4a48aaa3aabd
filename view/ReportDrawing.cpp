#include "view/ReportDrawing.h"

#include "state/ReportState.h"
#include "view/Draw60.h"
#include "view/Draw61.h"
#include "view/Draw61Plus.h"
#include "view/Draw62.h"
#include "view/Draw63.h"
#include "view/PageFrame.h"

#include <algorithm>

namespace {

bool IsModel61Family(int modelCode) {
    return modelCode == MODEL_61 || modelCode == MODEL_61M || modelCode == MODEL_61M_PLUS;
}

} // namespace

DrawRoutine DrawRoutineForModel(int modelCode) {
    switch (modelCode) {
    case MODEL_63:
    case MODEL_63M:
        return DrawReport63;
    case MODEL_61:
    case MODEL_61M:
        return DrawReport61;
    case MODEL_61M_PLUS:
        return DrawReport61Plus;
    case MODEL_62:
        return DrawReport62;
    default:
        return DrawReport60;
    }
}

int SelectedSystems() {
    return static_cast<int>(std::count(g_Header.Systems.begin(), g_Header.Systems.end(), "1"));
}

platform::Size PaperSizeMm() {
    const int model = g_Meter.ModelCode;
    const int systems = SelectedSystems();
    if (IsModel61Family(model))
        return {.cx = 297, .cy = systems == 3 ? 1260 : systems == 2 ? 840 : 420};
    if (model == MODEL_62)
        return {.cx = 297, .cy = 420};
    if (model == MODEL_63 || model == MODEL_63M)
        return {.cx = 297, .cy = g_Header.ColdWaterTemp.empty() ? 630 : 420};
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
    if (IsModel61Family(g_Meter.ModelCode) && SelectedSystems() == 0)
        g_Header.Systems[0] = "1";
    DrawRoutineForModel(g_Meter.ModelCode)(dc, view::PAGE_SCREEN);
    const platform::Size paper = PaperSizeMm();
    return platform::Size{.cx = static_cast<int>(scale.x * paper.cx),
                          .cy = static_cast<int>(scale.y * paper.cy)};
}
