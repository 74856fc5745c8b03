#pragma once

// What a real X server's screen shows, for the tests of our own windows on it.

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace screen_checks {

// The whole screen in physical pixels.
inline QImage screenshot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Waits until the screen shows `expected` in `rect`.
inline ::testing::AssertionResult shows(const QRect& rect, const QImage& expected) {
    if (QTest::qWaitFor([&] { return screenshot().copy(rect) == expected; }, 3000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs in (" << rect.x() << "," << rect.y()
                                         << " " << rect.width() << "x" << rect.height() << ")";
}

// A widget of one colour that counts the presses it gets.
class Plain : public QWidget {
public:
    explicit Plain(const QColor& color, QWidget* parent = nullptr) : QWidget(parent) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, color);
        setPalette(p);
    }
    QList<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        presses.append(event->position().toPoint());
    }
};

} // namespace screen_checks
