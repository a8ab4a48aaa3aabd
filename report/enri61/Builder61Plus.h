#pragma once

#include "report/BuildScope.h"

#include <string>
#include <vector>

class ReportWindow;

int BuildReport61Plus(ReportWindow* window, const std::vector<std::string>& archiveLines,
                      BuildScope scope);
