#include "report/Builder63.h"

// Placeholder until the model's builder lands: builds nothing.
int BuildReport63(ReportWindow*, const std::vector<std::string>&) {
    return 0;
}
