#pragma once

// The icons live in a static library; its resources must be registered once
// before the first window uses them.
void InitResources();
