#pragma once

#include "platform/ScreenAccess.h"

namespace platform {

// Reads the screen where the windowing system allows it (X11, Windows): every screen's
// picture, side by side in physical pixels. The desktop has no colour picker of its own.
class ScreenGrabber : public ScreenAccess {
public:
    DesktopSnapshot grabDesktop() override;
    void pickColor(QObject* context, AnswerHandler answer) override;
};

} // namespace platform
