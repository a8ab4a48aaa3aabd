/*
 * Registers the resource set once; repeated calls find the static already initialised.
 */
#include "app/qt/Resources.h"

#include <QtGlobal>

void InitResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(svod);
        return true;
    }();
    (void)done;
}
