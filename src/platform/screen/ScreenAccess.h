#pragma once

#include "platform/screen/DesktopSnapshot.h"

#include <QColor>

#include <functional>
#include <optional>

class QObject;
class QScreen;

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

    // The virtual desktop that `screen` belongs to as it is now (its screens only: the
    // other X screens of a display are desktops of their own); null where the screen
    // cannot be read.
    virtual DesktopSnapshot grabDesktop(const QScreen* screen) = 0;
    // The physical pixel under the pointer's hot spot as the windowing system knows it, where
    // it tells it exactly (Qt's mouse events give whole logical pixels on X11, which at a
    // scale of 2 can never name an odd physical pixel).
    virtual std::optional<QPoint> pointerPixel() = 0;
    // Moves the mouse pointer by a number of physical pixels, as the user's mouse would.
    virtual void movePointerBy(const QPoint& pixels) = 0;
    // Lets the desktop pick a colour and gives the answer to `answer`, later, unless
    // `context` is gone by then. Unavailable where the desktop offers no colour picker.
    virtual void pickColor(QObject* context, AnswerHandler answer) = 0;

    // The access for the windowing system the program runs on.
    static ScreenAccess& desktop();
};

} // namespace platform
