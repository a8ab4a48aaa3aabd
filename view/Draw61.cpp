#include "view/Draw61.h"

// Placeholder until the family's drawing lands.
void DrawReport61(platform::DeviceContext&, int) {}
