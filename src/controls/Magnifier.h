#pragma once

#include "color/ColorText.h"
#include "platform/screen/DesktopSnapshot.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class QWidget;
namespace platform {
class ScreenAccess;
class ScreenOverlay;
} // namespace platform

// The magnifying square's geometry, in physical pixels. The square shows every desktop
// pixel as a zoomFactor x zoomFactor block; the block of the pixel under the pointer holds
// the square's centre pixel, which lies on that pixel. Beside the square a label names
// the colour under the pointer.
namespace magnifier {
constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 16;
// The square's edge on a screen of `ratio`: `size` logical pixels, odd so that one pixel
// is its centre.
int Edge(int size, qreal ratio);
// The square for the pixel `pointer` of `desktop` (black where it leaves the desktop),
// with a one-pixel frame in `border` and, when asked, a cross-hair whose arms invert what
// is beneath them and leave the centre pixel and the frame alone.
QImage Magnify(const QImage& desktop, const QPoint& pointer, int edge, int zoomFactor,
               const QColor& border, bool crossHair);
// The label as wide as the square, with `text` drawn for a screen of `ratio`.
QImage Label(const QString& text, int edge, qreal ratio, const QColor& border);
// Where the square and its label go for the pixel `pointer` on a screen whose pixels are
// `screen`: the square centred on the pointer, the label below it, or above it where
// below would leave the screen; moved sideways to stay on the screen where the square
// runs over its left or right side.
struct Placement {
    QRect square;
    QRect label;
};
Placement Place(const QPoint& pointer, int edge, int labelHeight, const QRect& screen);
} // namespace magnifier

// Picks a colour from anywhere on the screen. Start and Continue take points in Panel's
// coordinates with their fractions, as its mouse events give them, and read the physical
// pixel under the pointer's hot spot. While a pick is in progress the pointer is hidden,
// Panel holds the mouse and the keyboard, and a small window that takes no input shows the
// magnified surroundings of the pointer and the colour's text, read from a snapshot of the
// desktop taken by Start, so that the square never magnifies itself. The arrow keys move
// the pointer by one physical pixel (with Shift by ten), the wheel and + / - change the
// zoom, Enter ends the pick as a release does; Esc cancels, and so does anything that
// takes the pick's window away (hidden, minimised, closed, a modal window over it).
// Where the screen cannot be read (Wayland), Start lets the desktop pick the colour and
// OnPick reports it; where the desktop cannot either, the user is told.
class TMagnifier : public QObject {
    Q_OBJECT

public:
    explicit TMagnifier(QObject* owner = nullptr);
    ~TMagnifier() override;

    int Size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    int ZoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(int zoomFactor) { m_zoomFactor = zoomFactor; }
    color::TColor BorderColor() const { return m_borderColor; }
    void setBorderColor(color::TColor color) { m_borderColor = color; }
    // Cleared when the panel is destroyed.
    QWidget* Panel() const { return m_panel; }
    void setPanel(QWidget* panel) { m_panel = panel; }
    bool ShowCrossHair() const { return m_showCrossHair; }
    void setShowCrossHair(bool show) { m_showCrossHair = show; }
    // The colour read by Stop.
    color::TColor OutColor() const { return m_outColor; }
    void setOutColor(color::TColor color) { m_outColor = color; }
    // HTML text of the last colour read.
    QString HTMLColor() const { return m_htmlColor; }
    // A pick is in progress.
    bool Picking() const { return m_picking; }

    // Begins a pick at the press point; without a panel or a readable screen no pick
    // begins. Starting again while picking starts over from the new point.
    void Start(qreal x, qreal y);
    // Moves the square to the pointer and reads the colour under it (OnShow).
    void Continue(qreal x, qreal y);
    // Ends the pick: the square goes, the pointer comes back and OutColor and HTMLColor
    // take the colour under the last point (the press point when there was no move).
    void Stop();

    // The screen the picks read; the desktop's own unless a test gives another.
    void setScreenAccess(platform::ScreenAccess* access) { m_screen = access; }

signals:
    // The pointer's screen point and the colour under it, at every move of a pick.
    void OnShow(QObject* sender, int XPos, int YPos, color::TColor Color);
    // A pick ended without a release: by Enter, or by the desktop's own picker (where the
    // screen cannot be read); OutColor and HTMLColor hold the colour.
    void OnPick(QObject* sender);
    // Esc, or the loss of the pick's window, ended the pick; nothing was read.
    void OnCancel(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ends a pick without reading a colour.
    void finishPick();
    void cancelPick();
    // The physical pixel under the pointer: m_actPoint's on a screen of ratio 1, else the
    // windowing system's where it tells it.
    QPoint pointerPixel() const;
    // Shows the square for a physical pixel and reads its colour.
    void showAt(const QPoint& pixel);
    // A key or the wheel during a pick; true when it was the pick's.
    bool pickInput(QEvent* event);
    // Whether `event` takes the pick's window away, or shows the panel lost the mouse.
    bool losesPick(QObject* watched, QEvent* event) const;
    void askDesktop();
    color::TColor colorAt(const QPoint& pixel) const;

    int m_size = 65;
    int m_zoomFactor = 5;
    color::TColor m_borderColor = color::clRed;
    QPointer<QWidget> m_panel;
    bool m_showCrossHair = true;
    color::TColor m_outColor = color::clBlack;
    bool m_picking = false;
    QPointF m_actPoint; // logical, with the fraction of the pointer's position
    QPoint m_pixel;     // the physical pixel under the pointer
    int m_xPos = 0, m_yPos = 0;
    color::TColor m_color = color::clBlack;
    QString m_htmlColor;

    platform::ScreenAccess* m_screen;
    platform::DesktopSnapshot m_desktop;               // read by every move of a pick
    std::unique_ptr<platform::ScreenOverlay> m_square; // made by the first move
};
