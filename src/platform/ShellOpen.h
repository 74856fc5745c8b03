#pragma once

#include <QString>

namespace platform {

// Asks the desktop to open a file with the program registered for it (never through a
// shell command line). Returns whether the desktop accepted the request.
bool ShellOpen(const QString& filePath);
// The same for an address (a web page, a "mailto:" address).
bool ShellOpenAddress(const QString& address);

} // namespace platform
