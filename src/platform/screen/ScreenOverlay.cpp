#include "platform/screen/ScreenOverlay.h"

#include "platform/screen/DesktopSnapshot.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

// The overlay as a frameless Qt window above all others that never takes the focus and
// lets every mouse event through.
class WidgetOverlay : public ScreenOverlay, private QWidget {
public:
    WidgetOverlay()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
        setObjectName(QStringLiteral("ScreenOverlay"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    // Painted once the moves waiting have been handled. A Qt window is placed in logical
    // points, by the screen that holds the picture's corner.
    void show(const QImage& image, const QPoint& topLeft) override {
        m_image = image;
        const ScreenPlace place = screenAt(topLeft);
        m_image.setDevicePixelRatio(place.devicePixelRatio);
        setGeometry(
            QRect(place.toLogical(topLeft).toPoint(), m_image.deviceIndependentSize().toSize()));
        if (!isVisible())
            QWidget::show();
        update();
    }
    void hide() override { QWidget::hide(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_image); // no smoothing: pixels stay squares
    }

private:
    static ScreenPlace screenAt(const QPoint& pixel) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* screen : screens) {
            const ScreenPlace place{screen->geometry(), screen->devicePixelRatio()};
            if (place.pixels().contains(pixel))
                return place;
        }
        return {};
    }

    QImage m_image;
};

} // namespace

std::unique_ptr<ScreenOverlay> ScreenOverlay::create() {
#ifdef TINTOREL_HAVE_XCB
    if (std::unique_ptr<ScreenOverlay> x11 = createX11())
        return x11;
#endif
    return std::make_unique<WidgetOverlay>();
}

} // namespace platform
