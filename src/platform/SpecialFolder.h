#pragma once

#include <QString>

namespace platform {

// The user's local application data folder, without a trailing separator
// (Linux: $XDG_DATA_HOME or ~/.local/share). Empty when the system names none.
QString LocalAppDataFolder();

} // namespace platform
