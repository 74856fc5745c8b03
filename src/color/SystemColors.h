#pragma once

class QColor;

namespace color {

// The Windows system colour with that index, as the desktop shows it now: taken from
// the application palette where Qt has a role for it, else (and without a desktop) the
// Windows default.
QColor SystemColor(int index);

} // namespace color
