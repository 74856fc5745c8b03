#pragma once

class QFont;

namespace platform {

// Starts reading the system's font configuration, the largest single step of the start, on
// a thread of its own, so that it runs while the application object and the rest of the
// start are made. Called before any font is used; the first use of the fonts must be
// LoadApplicationFonts, which waits for it.
void PrepareFonts();
// Makes the bundled Tahoma known to the application, where the system ships it.
void LoadApplicationFonts();
// Tahoma of the given character height in pixels (Tahoma 8 is 11 pixels); bold in a
// metric-compatible stand-in where the system has no bold Tahoma.
QFont Tahoma(int pixelSize, bool bold = false);
// Calibri of the given character height, or its metric twin Carlito where it is missing.
QFont Calibri(int pixelSize, bool bold = false);
// Courier New of the given character height, or its metric twin Liberation Mono.
QFont CourierNew(int pixelSize);

} // namespace platform
