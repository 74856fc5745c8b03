#include "platform/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

#ifdef TINTOREL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <future>
#endif

namespace platform {

#ifdef TINTOREL_HAVE_FONTCONFIG
namespace {
// Done once fontconfig has its configuration. A program that ends before it waited still
// waits here, at exit.
std::future<void> fontsPrepared;
} // namespace
#endif

void PrepareFonts() {
#ifdef TINTOREL_HAVE_FONTCONFIG
    // Fontconfig reads its configuration once, for the whole process, at its first use;
    // Qt's later use finds it there.
    if (!fontsPrepared.valid())
        fontsPrepared = std::async(std::launch::async, [] { FcInit(); });
#endif
}

void LoadApplicationFonts() {
#ifdef TINTOREL_HAVE_FONTCONFIG
    if (fontsPrepared.valid())
        fontsPrepared.get();
#endif
    // Debian's fonts-wine ships a metric-compatible Tahoma outside fontconfig's folders.
    // Its bold face is left out: it draws regular strokes on bold advances, so bold text
    // looks thin and loosely spaced.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QString file = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
}

QFont Tahoma(int pixelSize, bool bold) {
    // Without a bold Tahoma of the system's own, DejaVu Sans Condensed Bold stands in: its
    // advances are Tahoma Bold's within a pixel per word (an emboldened regular face
    // keeps the regular advances, and its letters run into each other).
    const QString tahoma = QStringLiteral("Tahoma");
    const bool boldTahoma = QFontDatabase::styles(tahoma).contains(QStringLiteral("Bold"));
    QFont font(bold && !boldTahoma ? QStringLiteral("DejaVu Sans Condensed") : tahoma);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont Calibri(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont CourierNew(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    // Whole-pixel advances, as on Windows, so that columns of text line up.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace platform
