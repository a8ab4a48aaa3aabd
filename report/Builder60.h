#pragma once

#include "report/BuildScope.h"

#include <string>
#include <vector>

class ReportWindow;

// The ЭНРИ-60 family's report: the builder of the ЭНРИ-60 rows of the model
// registry, and so of any code no row lists. A null window skips the title
// and the draw.
int BuildReport60(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope);
