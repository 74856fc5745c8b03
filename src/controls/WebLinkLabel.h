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

    QString WebAddress() const { return fWebAddress; }
    void setWebAddress(const QString& address) { fWebAddress = address; }
    QString Subject() const { return fSubject; }
    void setSubject(const QString& subject) { fSubject = subject; }
    void setFontOverColor(const QColor& color) { fFontOverColor = color; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The text colour and the font (for its style) from before the mouse came over.
    QColor OldColor;
    QFont OldStyle;

private:
    void Click();

    QString fWebAddress;
    QString fSubject;
    QColor fFontOverColor;
};
