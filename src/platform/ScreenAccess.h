#pragma once

#include "platform/DesktopSnapshot.h"

#include <QColor>

#include <functional>

class QObject;

namespace platform {

// How the program reads the screen. Where the windowing system lets a program read the
// screen (X11, Windows) a pick works on a snapshot of the whole desktop; where it does
// not (Wayland) the desktop itself picks the colour.
class ScreenAccess {
public:
    struct PickAnswer {
        enum class Outcome { Picked, Cancelled, Unavailable };
        Outcome outcome = Outcome::Unavailable;
        QColor color;
    };
    using AnswerHandler = std::function<void(const PickAnswer&)>;

    virtual ~ScreenAccess() = default;

    // The whole virtual desktop as it is now; null where the screen cannot be read.
    virtual DesktopSnapshot grabDesktop() = 0;
    // Lets the desktop pick a colour and gives the answer to `answer`, later, unless
    // `context` is gone by then. Unavailable where the desktop offers no colour picker.
    virtual void pickColor(QObject* context, AnswerHandler answer) = 0;

    // The access for the windowing system the program runs on.
    static ScreenAccess& desktop();
};

} // namespace platform
