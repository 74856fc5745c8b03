#include "controls/WebLinkLabel.h"

#include "color/ColorText.h"
#include "platform/ShellOpen.h"
#include "util/TextUtils.h"

#include <QMouseEvent>

namespace {

// The text colour of a label that is enabled (the greyed colour is left alone).
void setTextColor(QLabel& label, const QColor& color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Active, label.foregroundRole(), color);
    palette.setColor(QPalette::Inactive, label.foregroundRole(), color);
    label.setPalette(palette);
}

} // namespace

TWebLinkLabel::TWebLinkLabel(QWidget* parent)
    : QLabel(parent), m_webAddress(QStringLiteral("http://")),
      m_fontOverColor(color::ToQColor(color::clBlue)) {
    resize(79, height());
    setCursor(Qt::PointingHandCursor);
}

void TWebLinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    m_oldColor = palette().color(foregroundRole());
    m_oldStyle = font();
    setTextColor(*this, m_fontOverColor);
    // Exactly underlined: bold, italic and strike-out are dropped while hovering.
    QFont underlined = font();
    underlined.setBold(false);
    underlined.setItalic(false);
    underlined.setStrikeOut(false);
    underlined.setUnderline(true);
    setFont(underlined);
}

void TWebLinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    setTextColor(*this, m_oldColor);
    setFont(m_oldStyle);
}

void TWebLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The release comes to the widget that took the press; a click ends inside it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void TWebLinkLabel::Click() {
    QString address = m_webAddress;
    if (!m_subject.isEmpty() && m_webAddress.contains(QStringLiteral("mailto:")))
        address = m_webAddress + QStringLiteral("?subject=") +
                  ReplaceAll(m_subject, QStringLiteral(" "), QStringLiteral("%20"));
    // The desktop reports failures to the user itself; the label has nothing to add.
    platform::ShellOpenAddress(address);
}
