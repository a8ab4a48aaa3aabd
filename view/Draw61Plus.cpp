#include "view/Draw61Plus.h"

// Placeholder until the family's drawing lands.
void DrawReport61Plus(platform::DeviceContext&, int) {}
