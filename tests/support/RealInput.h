#pragma once

// Input as a person gives it, on a real X server: XTest through xdotool, so that it passes
// through the server like a real pointer and keyboard.

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace real_input {

inline void xdotool(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << "xdotool";
    QTest::qWait(50);
}

// To a place on the screen.
inline void moveTo(const QPoint& p) {
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

// "click", "mousedown" or "mouseup" with a button, where the pointer is.
inline void button(const char* action, int number) {
    xdotool({QLatin1String(action), QString::number(number)});
}

// Keys one after the other, as xdotool names them ("Down", "Return").
inline void keys(const QStringList& names) {
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
            names);
}

// Where the pointer is, in physical pixels, as the X server tells another program.
inline QPoint pointer() {
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
    xdo.waitForFinished();
    const QStringList words =
        QString::fromUtf8(xdo.readAllStandardOutput()).split(QLatin1Char(' '));
    return QPoint(words.value(0).mid(2).toInt(), words.value(1).mid(2).toInt());
}

// The clipboard as another program reads it; the program that owns it must keep answering
// meanwhile.
inline QString clipboardOfOtherProgram() {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000));
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace real_input
