#include "view/Draw62.h"

// Placeholder until the family's drawing lands.
void DrawReport62(platform::DeviceContext&, int) {}
