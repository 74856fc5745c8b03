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
        if (picks.m_colors.size() == kMost)
            break;
        const QString trimmed = entry.trimmed();
        if (!html.match(trimmed).hasMatch())
            continue;
        const TColor color = *HtmlToColor(trimmed);
        if (!picks.m_colors.contains(color))
            picks.m_colors.append(color);
    }
    return picks;
}

void RecentPicks::add(TColor color) {
    m_colors.removeOne(color);
    m_colors.prepend(color);
    if (m_colors.size() > kMost)
        m_colors.removeLast();
}

QString RecentPicks::toText() const {
    QStringList texts;
    for (const TColor color : m_colors)
        texts.append(ColorToHtml(color));
    return texts.join(kSeparator);
}

} // namespace color
