#pragma once

// What a report build makes at once.
enum class BuildScope {
    // Every result table, from the archive lines given.
    AllTables,
    // What the view shows; AllLines and the Access tables are made from the
    // same archive when first read. The program's own builds, over the report
    // state's archive, are made so; over any other lines the build keeps a
    // copy of them for the rest.
    ShownFirst,
};
