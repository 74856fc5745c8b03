#pragma once

#include "platform/screen/ScreenAccess.h"

#include <QDBusConnection>

namespace platform {

// The desktop's colour picker on Wayland, where no program may read the screen: the
// Screenshot portal's PickColor over D-Bus. The answer comes with the portal's Response
// signal once the user has picked (or cancelled).
class ColorPickPortal : public ScreenAccess {
public:
    explicit ColorPickPortal(const QDBusConnection& bus = QDBusConnection::sessionBus());

    DesktopSnapshot grabDesktop(const QScreen* screen) override;
    // The desktop neither tells nor moves the pointer for a program.
    std::optional<QPoint> pointerPixel() override { return {}; }
    void movePointerBy(const QPoint&) override {}
    void pickColor(QObject* context, AnswerHandler answer) override;

private:
    QDBusConnection m_bus;
};

} // namespace platform
