#pragma once

#include <string>

class ReportWindow;

// The two-pass search for the print fonts "Arial" and "Times New Roman"
// among the installed families: Expected counts them, then Names gets
// Expected + 1 entries of which the first Found hold the faces found.
void RunFontSearch();
void FreeFontCandidates();

// The print font for a header that names none: the first face found when it
// is "Arial", else the second, the only one when one is found; empty, after
// telling the user, when neither is installed.
std::string ChoosePrintFont(ReportWindow* window);
