#pragma once

#include <functional>

class QWidget;

namespace platform {

// The application's error box: runs a user command and shows the message of whatever it
// throws in an error box, so that no exception ever reaches Qt's event loop.
// Returns false when the command failed.
bool RunGuarded(QWidget* parent, const std::function<void()>& command);

// Wraps a handler for connect(): the handler runs guarded.
template <typename F> auto Guarded(QWidget* parent, F handler) {
    return [parent, handler](auto&&...) { RunGuarded(parent, handler); };
}

} // namespace platform
