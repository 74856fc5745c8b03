#include "color/SystemColors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace color {

namespace {

// Windows' default system colours, for the indices that have no palette role.
constexpr std::array<unsigned, 31> kWindowsDefaults = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop background
    0x99B4D1, // 2 active caption
    0xBFCDDB, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xF4F7FC, // 11 inactive border
    0xABABAB, // 12 application workspace
    0x0078D7, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x000000, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3D dark shadow
    0xE3E3E3, // 22 3D light
    0x000000, // 23 info text
    0xFFFFE1, // 24 info background
    0x000000, // 25 (unused)
    0x0066CC, // 26 hot light
    0xB9D1EA, // 27 gradient active caption
    0xD7E4F2, // 28 gradient inactive caption
    0x0078D7, // 29 menu highlight
    0xF0F0F0, // 30 menu bar
};

QColor windowsDefault(int index) {
    if (index >= 0 && index < static_cast<int>(kWindowsDefaults.size()))
        return QColor::fromRgb(kWindowsDefaults[static_cast<size_t>(index)]);
    return QColor(Qt::black);
}

} // namespace

QColor SystemColor(int index) {
    // Without a desktop (the command line) there is no palette: Windows' defaults, which
    // Genarbo shows, stand for all.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return windowsDefault(index);
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 4:  // menu
    case 30: // menu bar
        return palette.color(QPalette::Active, QPalette::Window);
    case 5: // window
        return palette.color(QPalette::Active, QPalette::Base);
    case 7: // menu text
        return palette.color(QPalette::Active, QPalette::WindowText);
    case 8: // window text
        return palette.color(QPalette::Active, QPalette::Text);
    case 13: // highlight
    case 29: // menu highlight
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 14: // highlight text
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Active, QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Active, QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Active, QPalette::Light);
    case 21: // 3D dark shadow
        return palette.color(QPalette::Active, QPalette::Shadow);
    case 22: // 3D light
        return palette.color(QPalette::Active, QPalette::Midlight);
    case 23: // info text
        return palette.color(QPalette::Active, QPalette::ToolTipText);
    case 24: // info background
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case 26: // hot light
        return palette.color(QPalette::Active, QPalette::Link);
    default:
        return windowsDefault(index);
    }
}

} // namespace color
