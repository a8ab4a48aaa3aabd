#include "report61/Builder61.h"

// Placeholder until the model's builder lands: builds nothing.
int BuildReport61(ReportWindow*, const std::vector<std::string>&) {
    return 0;
}
