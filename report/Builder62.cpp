#include "report/Builder62.h"

// Placeholder until the model's builder lands: builds nothing.
int BuildReport62(ReportWindow*, const std::vector<std::string>&) {
    return 0;
}
