#include "controls/Magnifier.h"

#include "platform/MessageBoxes.h"
#include "platform/screen/ScreenAccess.h"
#include "platform/screen/ScreenOverlay.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace magnifier {

namespace {
// The first column (or row) of the pointer pixel's block in a square of `edge`.
int firstOfCentre(int edge, int zoomFactor) {
    return edge / 2 - zoomFactor / 2;
}
// The desktop column (or row) shown at `at` of the square, for the pointer's `pointer`.
int sourceOf(int at, int pointer, int first, int zoomFactor) {
    const int fromFirst = at - first;
    return pointer + (fromFirst >= 0 ? fromFirst / zoomFactor
                                     : -((-fromFirst + zoomFactor - 1) / zoomFactor));
}
} // namespace

int Edge(int size, qreal ratio) {
    return 2 * qFloor(size * ratio / 2) + 1;
}

QImage Magnify(const QImage& desktop, const QPoint& pointer, int edge, int zoomFactor,
               const QColor& border, bool crossHair) {
    // Built a block row at a time, its blocks filled whole, and a block's later lines
    // copied from its first: this runs at every move of the pointer.
    const QImage from = desktop.convertToFormat(QImage::Format_RGB32); // shared when it is
    const int first = firstOfCentre(edge, zoomFactor);
    const QRgb black = qRgb(0, 0, 0);
    QImage square(edge, edge, QImage::Format_RGB32);
    auto* bits = reinterpret_cast<QRgb*>(square.bits());
    const int stride = int(square.bytesPerLine() / sizeof(QRgb));
    const auto line = [&](int y) { return bits + y * stride; };
    for (int y = 0; y < edge; ++y) {
        const int row = sourceOf(y, pointer.y(), first, zoomFactor);
        if (y > 0 && row == sourceOf(y - 1, pointer.y(), first, zoomFactor)) {
            std::copy(line(y - 1), line(y - 1) + edge, line(y));
            continue;
        }
        const bool inside = row >= 0 && row < from.height();
        const auto* pixels =
            inside ? reinterpret_cast<const QRgb*>(from.constScanLine(row)) : nullptr;
        for (int x = 0; x < edge;) {
            const int column = sourceOf(x, pointer.x(), first, zoomFactor);
            const int end = std::min(edge, first + (column - pointer.x() + 1) * zoomFactor);
            const bool on = inside && column >= 0 && column < from.width();
            std::fill(line(y) + x, line(y) + end, on ? pixels[column] : black);
            x = end;
        }
    }

    const QRgb frame = border.rgb();
    std::fill(line(0), line(0) + edge, frame);
    std::fill(line(edge - 1), line(edge - 1) + edge, frame);
    for (int i = 1; i < edge - 1; ++i)
        line(i)[0] = line(i)[edge - 1] = frame;
    if (crossHair) {
        const int h = edge / 2;
        // Every arm runs from the pixel next to the centre to the pixel next to the frame.
        for (int i = 1; i < edge - 1; ++i) {
            if (i == h)
                continue;
            line(h)[i] ^= 0x00FFFFFF;
            line(i)[h] ^= 0x00FFFFFF;
        }
    }
    return square;
}

QImage Label(const QString& text, int edge, qreal ratio, const QColor& border) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    const int height = QFontMetrics(font).height() + 4; // logical pixels
    QImage label(edge, qRound(height * ratio), QImage::Format_RGB32);
    label.fill(Qt::white);
    QPainter painter(&label);
    painter.setPen(border);
    painter.drawRect(label.rect().adjusted(0, 0, -1, -1));
    painter.scale(ratio, ratio); // the text as sharp as the screen shows it
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(QPointF(), QSizeF(label.size()) / ratio), Qt::AlignCenter, text);
    return label;
}

Placement Place(const QPoint& pointer, int edge, int labelHeight, const QRect& screen) {
    const int h = edge / 2;
    const QRect square(pointer - QPoint(h, h), QSize(edge, edge));
    QRect label(square.bottomLeft() + QPoint(0, 1), QSize(edge, labelHeight));
    if (label.bottom() > screen.bottom())
        label.moveBottom(square.top() - 1);
    // Its text whole on the screen where the square runs over a side.
    label.moveLeft(std::clamp(label.left(), screen.left(), screen.right() + 1 - edge));
    return {square, label};
}

} // namespace magnifier

TMagnifier::TMagnifier(QObject* owner)
    : QObject(owner), m_screen(&platform::ScreenAccess::desktop()) {}

TMagnifier::~TMagnifier() {
    finishPick();
}

void TMagnifier::Start(qreal x, qreal y) {
    if (!m_panel) { // the press point cannot be placed on the screen
        Stop();
        return;
    }
    m_actPoint = m_panel->mapToGlobal(QPointF(x, y));
    if (m_picking) { // starting over: the snapshot and the hidden pointer stay
        m_pixel = pointerPixel();
        return;
    }
    m_desktop = m_screen->grabDesktop(m_panel->screen());
    if (m_desktop.isNull()) { // never a pick of black from a screen that was not read
        askDesktop();
        return;
    }
    m_pixel = pointerPixel();
    m_picking = true;
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    m_panel->grabMouse();
    m_panel->grabKeyboard();
    // The keys and the wheel reach whatever the pointer is over, and the window's end
    // comes to the window: all of them are watched for the time of the pick.
    qApp->installEventFilter(this);
}

void TMagnifier::Continue(qreal x, qreal y) {
    if (!m_picking || !m_panel)
        return;
    m_actPoint = m_panel->mapToGlobal(QPointF(x, y));
    showAt(pointerPixel());
}

QPoint TMagnifier::pointerPixel() const {
    // Where logical and physical pixels are one, the event's position is exact and saves
    // a round trip to the windowing system at every move; on a scaled screen Qt's events
    // give whole logical pixels only, and the windowing system is asked.
    const QPoint fromEvent = m_desktop.toPixel(m_actPoint);
    if (m_desktop.screenAt(fromEvent).devicePixelRatio == 1)
        return fromEvent;
    return m_screen->pointerPixel().value_or(fromEvent);
}

void TMagnifier::showAt(const QPoint& pixel) {
    m_pixel = pixel;
    if (!m_square)
        m_square = platform::ScreenOverlay::create();
    m_color = colorAt(pixel);
    m_htmlColor = color::ColorToHtml(m_color);
    const platform::ScreenPlace screen = m_desktop.screenAt(pixel);
    const int edge = magnifier::Edge(m_size, screen.devicePixelRatio);
    const QColor border = color::ToQColor(m_borderColor);
    const QImage square = magnifier::Magnify(m_desktop.image(), pixel - m_desktop.origin(), edge,
                                             m_zoomFactor, border, m_showCrossHair);
    const QImage label = magnifier::Label(m_htmlColor, edge, screen.devicePixelRatio, border);
    const magnifier::Placement place =
        magnifier::Place(pixel, edge, label.height(), screen.pixels());
    // Where the label stands aside from the square, the desktop shows as it is.
    const QRect whole = place.square | place.label;
    QImage shown = m_desktop.image().copy(whole.translated(-m_desktop.origin()));
    QPainter painter(&shown);
    painter.drawImage(place.square.topLeft() - whole.topLeft(), square);
    painter.drawImage(place.label.topLeft() - whole.topLeft(), label);
    painter.end();
    m_square->show(shown, whole.topLeft());
    const QPoint logical = screen.toLogical(pixel).toPoint();
    m_xPos = logical.x();
    m_yPos = logical.y();
    emit OnShow(this, m_xPos, m_yPos, m_color);
}

void TMagnifier::Stop() {
    if (!m_picking)
        return;
    finishPick();
    m_outColor = colorAt(m_pixel);
    m_htmlColor = color::ColorToHtml(m_outColor);
    m_desktop = {};
}

void TMagnifier::finishPick() {
    if (!m_picking)
        return;
    m_picking = false;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    if (m_square)
        m_square->hide();
    if (m_panel) {
        m_panel->releaseKeyboard();
        m_panel->releaseMouse();
    }
}

void TMagnifier::cancelPick() {
    finishPick();
    m_desktop = {};
    emit OnCancel(this);
}

bool TMagnifier::eventFilter(QObject* watched, QEvent* event) {
    if (!m_picking)
        return QObject::eventFilter(watched, event);
    if (losesPick(watched, event)) {
        cancelPick();
        return false; // the window still takes its own event
    }
    if (pickInput(event))
        return true;
    return QObject::eventFilter(watched, event);
}

bool TMagnifier::losesPick(QObject* watched, QEvent* event) const {
    if (!m_panel)
        return true;
    QWidget* window = m_panel->window();
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowBlocked: // a modal window takes the mouse and the keyboard
        return watched == window || watched == m_panel;
    case QEvent::WindowStateChange:
        return watched == window && window->isMinimized();
    case QEvent::Expose: // unmapped, as a window manager minimises: the grab is gone
        return watched == window->windowHandle() && !window->windowHandle()->isExposed();
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return QWidget::mouseGrabber() != m_panel;
    default:
        return false;
    }
}

bool TMagnifier::pickInput(QEvent* event) {
    const auto zoomBy = [this](int step) {
        const int zoom = std::clamp(m_zoomFactor + step, magnifier::kMinZoom, magnifier::kMaxZoom);
        if (zoom != m_zoomFactor) {
            m_zoomFactor = zoom;
            showAt(m_pixel);
        }
    };
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            zoomBy(delta > 0 ? 1 : -1);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int step = key->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (key->key()) {
    case Qt::Key_Escape:
        cancelPick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Stop();
        emit OnPick(this);
        return true;
    case Qt::Key_Left:
        m_screen->movePointerBy({-step, 0});
        return true;
    case Qt::Key_Right:
        m_screen->movePointerBy({step, 0});
        return true;
    case Qt::Key_Up:
        m_screen->movePointerBy({0, -step});
        return true;
    case Qt::Key_Down:
        m_screen->movePointerBy({0, step});
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift
        zoomBy(1);
        return true;
    case Qt::Key_Minus:
        zoomBy(-1);
        return true;
    default:
        return false;
    }
}

void TMagnifier::askDesktop() {
    m_screen->pickColor(this, [this](const platform::ScreenAccess::PickAnswer& answer) {
        using Outcome = platform::ScreenAccess::PickAnswer::Outcome;
        if (answer.outcome == Outcome::Unavailable) {
            platform::MessageBoxes::information(
                m_panel ? m_panel->window() : nullptr,
                QStringLiteral("Een kleur van het scherm kiezen is op dit bureaublad niet "
                               "mogelijk."));
        } else if (answer.outcome == Outcome::Picked) {
            m_color = m_outColor = color::FromQColor(answer.color);
            m_htmlColor = color::ColorToHtml(m_outColor);
            m_xPos = qFloor(m_actPoint.x());
            m_yPos = qFloor(m_actPoint.y());
            emit OnShow(this, m_xPos, m_yPos, m_color);
            emit OnPick(this);
        }
    });
}

color::TColor TMagnifier::colorAt(const QPoint& pixel) const {
    return color::FromQColor(m_desktop.colorAt(pixel));
}
