#pragma once

#include <QImage>
#include <QPoint>

#include <memory>

namespace platform {

// A small picture shown above every window at a place on the screen, as a window that
// takes no input (the pointer's events go to whatever lies beneath) and never takes the
// focus. Made to follow the pointer: showing it again at another place moves it.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;

    // Shows `image` with its top-left corner at `topLeft`, a physical desktop pixel (the
    // X server's root coordinates); each pixel of the image covers one physical pixel.
    virtual void show(const QImage& image, const QPoint& topLeft) = 0;
    virtual void hide() = 0;

    // The overlay for the windowing system the program runs on: on X11 a window of its
    // own drawn and moved with plain requests and no round trip to the server, elsewhere
    // a Qt window.
    static std::unique_ptr<ScreenOverlay> create();

private:
    // Null where the program does not run on X11 or the server lacks what the window
    // needs: input shapes and 32-bit RGB pixels.
    static std::unique_ptr<ScreenOverlay> createX11();
};

} // namespace platform
