#pragma once

// A screen given by the test, for the magnifier and the picks through it.

#include "platform/screen/ScreenAccess.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

// A picture whose every pixel tells where it is: red x, green y, blue 7.
inline QImage coordinates(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

// A desktop given by the test, a pointer that records its moves and tells where it is, and a
// desktop picker that answers as told. The desktop is the coordinates picture of the primary screen
// until the test gives another snapshot.
class FakeScreen : public platform::ScreenAccess {
public:
    FakeScreen()
        : desktop(coordinates(screen().width(), screen().height())),
          snapshot({{desktop, screen(), 1}}) {}

    platform::DesktopSnapshot grabDesktop(const QScreen* screen) override {
        ++grabs;
        grabbedScreen = screen;
        return snapshot;
    }
    std::optional<QPoint> pointerPixel() override {
        ++pointerQueries;
        return pointer;
    }
    void movePointerBy(const QPoint& pixels) override { pointerMoves.append(pixels); }
    void pickColor(QObject*, AnswerHandler answer) override {
        ++pickRequests;
        answer(pickAnswer);
    }

    const QImage desktop;
    platform::DesktopSnapshot snapshot;
    PickAnswer pickAnswer;
    std::optional<QPoint> pointer; // the windowing system's pixel under the pointer
    int pointerQueries = 0;
    int grabs = 0;
    const QScreen* grabbedScreen = nullptr;
    QList<QPoint> pointerMoves;
    int pickRequests = 0;

private:
    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
};
