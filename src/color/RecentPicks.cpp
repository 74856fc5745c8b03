#include "color/RecentPicks.h"

#include <QRegularExpression>

namespace color {

namespace {
const QChar kSeparator = QLatin1Char(',');
} // namespace

RecentPicks RecentPicks::fromText(const QString& text) {
    static const QRegularExpression html(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    RecentPicks picks;
    for (const QString& entry : text.split(kSeparator)) {
        if (picks.colors_.size() == kMost)
            break;
        const QString trimmed = entry.trimmed();
        if (!html.match(trimmed).hasMatch())
            continue;
        const TColor color = *HtmlToColor(trimmed);
        if (!picks.colors_.contains(color))
            picks.colors_.append(color);
    }
    return picks;
}

void RecentPicks::add(TColor color) {
    colors_.removeOne(color);
    colors_.prepend(color);
    if (colors_.size() > kMost)
        colors_.removeLast();
}

QString RecentPicks::toText() const {
    QStringList texts;
    for (const TColor color : colors_)
        texts.append(ColorToHtml(color));
    return texts.join(kSeparator);
}

} // namespace color
