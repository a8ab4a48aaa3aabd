#pragma once

#include <string>
#include <vector>

class ReportWindow;

int BuildReport62(ReportWindow* window, const std::vector<std::string>& archiveLines);
