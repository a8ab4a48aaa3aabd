/* The interface header as a C caller sees it: it compiles as C, and a C
 * caller gets the same record sizes. */
#include "plugins/common/PluginAbi.h"

size_t RequestDescriptorSizeInC(void) {
    return sizeof(RequestDescriptor);
}

size_t UnitSelectionSizeInC(void) {
    return sizeof(UnitSelection);
}

int AllocationPairWorksInC(void) {
    char* text = PluginTextNew("abc");
    const int ok = text != NULL && PluginBlockSize(text) == 4 && strcmp(text, "abc") == 0;
    PluginFree(text);
    return ok;
}
