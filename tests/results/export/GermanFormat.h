#pragma once
// The export format of a German system, fixed for the tests: dd.mm.yyyy,
// hh:mm:ss and a decimal comma.
#include "core/DateTime.h"
#include "results/export/ExportLines.h"

#include <cstdio>
#include <string>

inline tExportFormat GermanExportFormat()
{
    tExportFormat f;
    f.Date = [](double t) {
        DateParts p = DecodeDateTime(t);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", p.day, p.month, p.year);
        return std::string(buf);
    };
    f.Time = [](double t) {
        DateParts p = DecodeDateTime(t);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
        return std::string(buf);
    };
    f.DecimalSeparator = ",";
    return f;
}
