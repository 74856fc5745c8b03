#pragma once

#include <QColor>
#include <QLabel>

// A label that acts as a link: underlined in FontOverColor while the mouse is over it; a
// click asks the desktop to open WebAddress (a "mailto:" address with its Subject added).
// Formerly TWebLabel.
class TWebLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TWebLinkLabel(QWidget* parent = nullptr);

    QString WebAddress() const { return m_webAddress; }
    void setWebAddress(const QString& address) { m_webAddress = address; }
    QString Subject() const { return m_subject; }
    void setSubject(const QString& subject) { m_subject = subject; }
    void setFontOverColor(const QColor& color) { m_fontOverColor = color; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The text colour and the font (for its style) from before the mouse came over.
    QColor m_oldColor;
    QFont m_oldStyle;

private:
    void Click();

    QString m_webAddress;
    QString m_subject;
    QColor m_fontOverColor;
};
