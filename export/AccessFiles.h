#pragma once

#include <string>

// Result codes of the Access export; 0 means Access shows the report.
constexpr int ACCESS_SHOWN = 0;
constexpr int ACCESS_ARHIV_NO_DATA = 1;
constexpr int ACCESS_ARHIV_NOT_OPENED = 2;
constexpr int ACCESS_ARHIV_NOT_WRITTEN = 3;
constexpr int ACCESS_READINGS_NO_DATA = 4;
constexpr int ACCESS_GLOBS_NOT_OPENED = 5;
constexpr int ACCESS_GLOBS_NOT_WRITTEN = 6;
constexpr int ACCESS_GLOBE_NOT_OPENED = 7;
constexpr int ACCESS_GLOBE_NOT_WRITTEN = 8;
constexpr int ACCESS_UZEL_NOT_OPENED = 9;
constexpr int ACCESS_UZEL_NOT_WRITTEN = 10;
constexpr int ACCESS_NOT_STARTED = 11;
constexpr int ACCESS_NO_INTERFACE = 12;
constexpr int ACCESS_NO_DATABASE = 13;
constexpr int ACCESS_NO_REPORT = 14;
constexpr int ACCESS_RECORDS_NO_DATA = 15;
constexpr int ACCESS_GLARH_NOT_OPENED = 16;
constexpr int ACCESS_GLARH_NOT_WRITTEN = 17;

// Writes the text files that the database of the program folder reads:
// Arhiv.txt and Uzel.txt always, GlArh.txt for the ЭНРИ-60 family,
// Globs.txt and Globe.txt where the model has readings. Stops at the first
// failure with its code; files written before it stay.
int WriteAccessFiles();

// The title and data lines of Uzel.txt, in the report line form.
std::string UzelHeader();
std::string UzelData();
