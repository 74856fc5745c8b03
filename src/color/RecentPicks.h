#pragma once

#include "color/ColorText.h"

#include <QList>
#include <QString>

namespace color {

// The colours picked from the screen lately: newest first, each once, at most ten. The
// settings file keeps them as one text, which may have been edited or damaged by hand:
// what is no colour there is left out.
class RecentPicks {
public:
    static constexpr int kMost = 10;

    RecentPicks() = default;
    // The colours of a text of toText's form, in its order; entries that are no "#RRGGBB"
    // (case ignored), repeats and what follows the tenth colour are left out.
    static RecentPicks fromText(const QString& text);

    // Puts a plain colour (0x00BBGGRR) in front; one that was there already moves to the
    // front, and the oldest drops out beyond ten.
    void add(TColor color);
    const QList<TColor>& colors() const { return m_colors; }
    // "#RRGGBB,#RRGGBB,…", newest first; empty when there are none.
    QString toText() const;

private:
    QList<TColor> m_colors;
};

} // namespace color
