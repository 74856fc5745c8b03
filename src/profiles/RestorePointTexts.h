#pragma once

#include "ini/RestorePoints.h"

#include <QString>

namespace profiles {

// How the restore points and a restore's outcome read, in the window's list and report and
// on the command line alike.

// "15-12-2026 21:40:12, 30 profielen", with the folder where it is not Genarbo's current
// one, and whether the point is incomplete or damaged.
QString RestorePointLine(const ini::RestorePoint& point, const QString& currentFolder);

// "Teruggezet: 2 profielen.", then what was left and why, a line each.
QString RestoreReportText(const ini::RestoreReport& report);

} // namespace profiles
