// Built against the report layer only; it must fail to compile, because the
// report layer does not see the app folder above it.
#include "app/Settings.h"
#include "state/ReportState.h"

int BackEdgeProbe() {
    return LoadSettings() + g_Meter.ModelCode;
}
