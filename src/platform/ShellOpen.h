#pragma once

#include <QString>

#include <functional>

class QObject;

namespace platform {

// Asks the desktop to open a file with the program registered for it (never through a
// shell command line), and tells `done` whether a program opened it: on Linux once
// xdg-open has answered, later, and only while `context` lives (a viewer that xdg-open
// waits for stays open when `context` goes).
void ShellOpen(const QString& filePath, QObject* context, std::function<void(bool opened)> done);
// The same for an address (a web page, a "mailto:" address).
bool ShellOpenAddress(const QString& address);

} // namespace platform
