#include "controls/Magnifier.h"

#include "platform/MessageBoxes.h"
#include "platform/ScreenAccess.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

QString PixelToHTML(core::TColor color) {
    const auto byte = [color](int shift) {
        return QStringLiteral("%1").arg((color >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    return QLatin1Char('#') + byte(0) + byte(8) + byte(16);
}

namespace magnifier {

int Offset(int size, int zoomFactor) {
    return (size - size / zoomFactor) / 2 - size / 2;
}

QRect SourceSquare(const QPoint& pointer, int size, int zoomFactor) {
    const int offset = Offset(size, zoomFactor);
    const int edge = size / zoomFactor;
    return QRect(pointer + QPoint(offset, offset), QSize(edge, edge));
}

QImage Magnify(const QImage& desktop, const QPoint& pointer, int size, int zoomFactor,
               const QColor& border, bool crossHair) {
    const QRect source = SourceSquare(pointer, size, zoomFactor);
    const int edge = source.width();
    QImage square(size, size, QImage::Format_RGB32);
    const auto sourcePixel = [&](int x, int y) {
        const QPoint p = source.topLeft() + QPoint(x * edge / size, y * edge / size);
        return desktop.valid(p) ? desktop.pixel(p) : qRgb(0, 0, 0);
    };
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(square.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = sourcePixel(x, y);
    }

    const QRgb frame = border.rgb();
    for (int i = 0; i < size; ++i) {
        square.setPixel(i, 0, frame);
        square.setPixel(i, size - 1, frame);
        square.setPixel(0, i, frame);
        square.setPixel(size - 1, i, frame);
    }
    if (crossHair) {
        const int h = size / 2;
        const auto invert = [&square](int x, int y) {
            square.setPixel(x, y, square.pixel(x, y) ^ 0x00FFFFFF);
        };
        // Every arm runs from the pixel next to the centre to the pixel next to the frame.
        for (int i = 1; i < size - 1; ++i) {
            if (i == h)
                continue;
            invert(i, h);
            invert(h, i);
        }
    }
    return square;
}

} // namespace magnifier

// The square on the screen: a frameless window above all others that never takes the
// focus and lets every mouse event through to what lies beneath.
class TMagnifier::Square : public QWidget {
public:
    Square()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
        setObjectName(QStringLiteral("MagnifierSquare"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    // Moves the window so that its top-left corner is at `topLeft` and shows `image`,
    // painted once the moves waiting have been handled.
    void showAt(const QImage& image, const QPoint& topLeft) {
        m_image = image;
        setGeometry(QRect(topLeft, image.size()));
        if (!isVisible())
            show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_image); // no smoothing: pixels stay squares
    }

private:
    QImage m_image;
};

TMagnifier::TMagnifier(QObject* owner)
    : QObject(owner), m_screen(&platform::ScreenAccess::desktop()) {}

TMagnifier::~TMagnifier() {
    finishPick();
    delete m_square;
}

void TMagnifier::Start(int x, int y) {
    if (!FPanel) { // the press point cannot be placed on the screen
        Stop();
        return;
    }
    ActPoint = FPanel->mapToGlobal(QPoint(x, y));
    if (lMove) // starting over: the snapshot and the hidden pointer stay
        return;
    m_desktop = m_screen->grabDesktop();
    if (m_desktop.isNull()) { // never a pick of black from a screen that was not read
        askDesktop();
        return;
    }
    lMove = true;
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    FPanel->grabMouse();
    FPanel->grabKeyboard();
    FPanel->installEventFilter(this);
}

void TMagnifier::Continue(int x, int y) {
    if (!lMove || !FPanel)
        return;
    ActPoint = FPanel->mapToGlobal(QPoint(x, y));
    if (!m_square)
        m_square = new Square;
    const int h = FSize / 2;
    m_square->showAt(magnifier::Magnify(m_desktop.image(), m_desktop.toPixel(ActPoint), FSize,
                                        FZoomFactor, core::ToQColor(FBorderColor), FShowCrossHair),
                     ActPoint - QPoint(h, h));
    Color = colorAt(ActPoint);
    HTMLColor = PixelToHTML(Color);
    XPos = ActPoint.x();
    YPos = ActPoint.y();
    emit OnShow(this, XPos, YPos, Color);
}

void TMagnifier::Stop() {
    if (!lMove)
        return;
    finishPick();
    FColor = colorAt(ActPoint);
    HTMLColor = PixelToHTML(FColor);
    m_desktop = {};
}

void TMagnifier::finishPick() {
    if (!lMove)
        return;
    lMove = false;
    QGuiApplication::restoreOverrideCursor();
    if (m_square)
        m_square->hide();
    if (FPanel) {
        FPanel->removeEventFilter(this);
        FPanel->releaseKeyboard();
        FPanel->releaseMouse();
    }
}

bool TMagnifier::eventFilter(QObject* watched, QEvent* event) {
    if (lMove && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        finishPick();
        m_desktop = {};
        emit OnCancel(this);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TMagnifier::askDesktop() {
    m_screen->pickColor(this, [this](const platform::ScreenAccess::PickAnswer& answer) {
        using Outcome = platform::ScreenAccess::PickAnswer::Outcome;
        if (answer.outcome == Outcome::Unavailable) {
            platform::MessageBoxes::information(
                FPanel ? FPanel->window() : nullptr,
                QStringLiteral("Een kleur van het scherm kiezen is op dit bureaublad niet "
                               "mogelijk."));
        } else if (answer.outcome == Outcome::Picked) {
            Color = FColor = core::FromQColor(answer.color);
            HTMLColor = PixelToHTML(FColor);
            XPos = ActPoint.x();
            YPos = ActPoint.y();
            emit OnShow(this, XPos, YPos, Color);
            emit OnPick(this);
        }
    });
}

core::TColor TMagnifier::colorAt(const QPoint& screenPoint) const {
    return core::FromQColor(m_desktop.colorAt(screenPoint));
}
