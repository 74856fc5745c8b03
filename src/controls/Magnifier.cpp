#include "controls/Magnifier.h"

#include "platform/MessageBoxes.h"
#include "platform/ScreenAccess.h"
#include "platform/ScreenOverlay.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QVarLengthArray>
#include <QWidget>

#include <algorithm>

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
    // Read line by line: this runs at every move of the pointer.
    const QImage from = desktop.convertToFormat(QImage::Format_RGB32); // shared when it is
    const QRect source = SourceSquare(pointer, size, zoomFactor);
    const int edge = source.width();
    const QRgb black = qRgb(0, 0, 0);
    QVarLengthArray<int, 128> column(size); // the desktop's column of each column, or -1
    for (int x = 0; x < size; ++x) {
        const int c = source.left() + x * edge / size;
        column[x] = c >= 0 && c < from.width() ? c : -1;
    }
    QImage square(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(square.scanLine(y));
        const int row = source.top() + y * edge / size;
        if (row < 0 || row >= from.height()) {
            std::fill(line, line + size, black);
            continue;
        }
        const auto* pixels = reinterpret_cast<const QRgb*>(from.constScanLine(row));
        for (int x = 0; x < size; ++x)
            line[x] = column[x] < 0 ? black : pixels[column[x]];
    }

    const QRgb frame = border.rgb();
    const auto at = [&square](int x, int y) -> QRgb& {
        return reinterpret_cast<QRgb*>(square.scanLine(y))[x];
    };
    for (int i = 0; i < size; ++i)
        at(i, 0) = at(i, size - 1) = at(0, i) = at(size - 1, i) = frame;
    if (crossHair) {
        const int h = size / 2;
        // Every arm runs from the pixel next to the centre to the pixel next to the frame.
        for (int i = 1; i < size - 1; ++i) {
            if (i == h)
                continue;
            at(i, h) ^= 0x00FFFFFF;
            at(h, i) ^= 0x00FFFFFF;
        }
    }
    return square;
}

} // namespace magnifier

TMagnifier::TMagnifier(QObject* owner)
    : QObject(owner), m_screen(&platform::ScreenAccess::desktop()) {}

TMagnifier::~TMagnifier() {
    finishPick();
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
        m_square = platform::ScreenOverlay::create();
    const int h = FSize / 2;
    m_square->show(magnifier::Magnify(m_desktop.image(), m_desktop.toPixel(ActPoint), FSize,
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
