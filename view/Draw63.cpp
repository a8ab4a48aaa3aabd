#include "view/Draw63.h"

// Placeholder until the family's drawing lands.
void DrawReport63(platform::DeviceContext&, int) {}
