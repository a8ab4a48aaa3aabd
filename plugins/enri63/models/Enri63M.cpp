/*
 * Defines the function that gives shared code its meter model.
 */
#include "plugins/enri63/Enri63.h"

const enri63::Model& enri63::ThisModel() {
    return MODEL_63M;
}
