/*
 * Picks a print font from the installed families through the shared g_FontCandidates.
 * ChoosePrintFont runs the search, copies the chosen name and then frees the list, so the names
 * are valid only between those two calls.
 */
#include "report/FontSearch.h"

#include "platform/Environment.h"
#include "state/ReportState.h"

#include <string_view>

namespace {

bool IsPrintFace(std::string_view family) {
    return family == "Arial" || family == "Times New Roman";
}

// Without a font service the list is empty, which then counts as no font installed.
std::vector<std::string> InstalledFamilies() {
    const platform::Fonts* fonts = platform::Env().fonts;
    return fonts ? fonts->Families() : std::vector<std::string>{};
}

} // namespace

void RunFontSearch() {
    g_FontCandidates.Expected = 0;
    g_FontCandidates.Found = 0;
    for (const auto& family : InstalledFamilies())
        if (IsPrintFace(family))
            ++g_FontCandidates.Expected;
    // The extra entry keeps names[0] valid even when no face was counted.
    g_FontCandidates.Names =
        std::make_unique<std::vector<std::string>>(g_FontCandidates.Expected + 1);
    auto& names = *g_FontCandidates.Names;
    // The list may change between the passes; never store more than fits.
    for (const auto& family : InstalledFamilies()) {
        if (!IsPrintFace(family) ||
            static_cast<std::size_t>(g_FontCandidates.Found) >= names.size())
            continue;
        names[static_cast<std::size_t>(g_FontCandidates.Found++)] = family;
    }
}

void FreeFontCandidates() {
    g_FontCandidates.Names.reset();
}

std::string ChoosePrintFont(ReportWindow*) {
    RunFontSearch();
    std::string chosen;
    const auto& names = *g_FontCandidates.Names;
    // With Times New Roman found first and Arial second, the last branch takes Arial. It needs two
    // stored names, which the Found tests before it ensure.
    if (g_FontCandidates.Found == 0)
        platform::ShowMessage("Необходимо установить шрифты Arial или Times New Roman",
                              platform::Notifier::Icon::Warning);
    else if (g_FontCandidates.Found == 1 || names[0] == "Arial")
        chosen = names[0];
    else
        chosen = names[1];
    FreeFontCandidates();
    return chosen;
}
