// The colours picked lately, at the end of the colour panel's menu: read with the other
// settings (LoadProgramData), each pick kept in the settings file at once, and choosing one of them
// puts it on the clipboard again.

#include "app/MainForm.h"

#include "controls/ColorSwatch.h"
#include "controls/Panel.h"
#include "platform/ErrorBox.h"
#include "settings/ProgramSettings.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// A square of the colour with a one-pixel black outline, as the colour boxes draw theirs,
// sharp at the screen's scale.
QIcon swatch(color::TColor color) {
    const qreal ratio = qApp->devicePixelRatio();
    const int side = qRound(16 * ratio);
    QPixmap square(side, side);
    QPainter painter(&square);
    PaintColorSwatch(painter, square.rect(), color::ToQColor(color), Qt::black);
    painter.end();
    square.setDevicePixelRatio(ratio);
    return QIcon(square);
}

} // namespace

void TMainForm::wireRecentPicks() {
    for (std::size_t i = 0; i < ui.recentPickItems.size(); ++i)
        connect(ui.recentPickItems[i], &QAction::triggered, this,
                [this, i] { RecentPickClick(int(i)); });
}

void TMainForm::RememberPick(color::TColor picked) {
    m_recentPicks.add(picked);
    ShowRecentPicks();
    // Also where Genarbo's folder is not known, when the other settings are not saved.
    settings::SaveRecentPicks(m_settingsPath, m_recentPicks.toText());
}

void TMainForm::ShowRecentPicks() {
    const QList<color::TColor>& colors = m_recentPicks.colors();
    ui.recentPicksSeparator->setVisible(!colors.isEmpty());
    for (std::size_t i = 0; i < ui.recentPickItems.size(); ++i) {
        QAction* entry = ui.recentPickItems[i];
        const bool shown = qsizetype(i) < colors.size();
        entry->setVisible(shown);
        entry->setText(shown ? color::ColorToHtml(colors[i]) : QString());
        entry->setIcon(shown ? swatch(colors[i]) : QIcon());
    }
}

void TMainForm::RecentPickClick(int index) {
    // The list keeps its order: choosing is no new pick, and the menu stays as it was for
    // the next choice. The panel shows the colour, as after a pick, the only sign that the
    // clipboard took it.
    const color::TColor chosen = m_recentPicks.colors().at(index);
    QGuiApplication::clipboard()->setText(color::ColorToHtml(chosen));
    ui.ColorPanel->setColor(chosen);
}
