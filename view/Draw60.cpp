#include "view/Draw60.h"

#include "app/ReportState.h"

void DrawReport60(platform::DeviceContext&, int) {
    if (!g_Tables.Ready)
        return;
    g_Tables.Drawn = true;
}
