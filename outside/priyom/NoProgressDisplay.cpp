#include "ProgressDisplay.h"

namespace priyom {

// Built without a toolkit: the progress window only logs.
std::unique_ptr<ProgressDisplay> MakeProgressDisplay() {
    return nullptr;
}

} // namespace priyom
