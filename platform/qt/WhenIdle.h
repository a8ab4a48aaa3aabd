#pragma once

#include <functional>

namespace platform {

// Calls `then` once the application's event loop is idle: as soon as a whole
// pass of it delivers no event but the watcher's own. A start is timed up to
// there, so that whatever its first paint leaves queued (a second paint, say)
// is timed too.
void CallWhenIdle(std::function<void()> then);

} // namespace platform
