#pragma once

#include <string>
#include <vector>

class ReportWindow;

// The ЭНРИ-60 family's report: the builder of MODEL_60 and of every model
// code that no other builder claims. A null window skips the title and the draw.
int BuildReport60(ReportWindow* window, const std::vector<std::string>& archiveLines);
