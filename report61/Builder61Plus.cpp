#include "report61/Builder61Plus.h"

// Placeholder until the model's builder lands: builds nothing.
int BuildReport61Plus(ReportWindow*, const std::vector<std::string>&) {
    return 0;
}
