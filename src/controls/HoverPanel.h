#pragma once

#include <QFrame>
#include <QPointer>

// A panel that reports the mouse entering and leaving its own surface and the surface of
// every control inside it, at any depth, as the desktop sees one widget under the mouse at a
// time: moving from the panel onto a child reports leaving the panel, then entering the
// child. Reported only while the panel is visible and its parent is showing.
// Formerly TvlkPanel.
class THoverPanel : public QFrame {
    Q_OBJECT

public:
    explicit THoverPanel(QWidget* parent = nullptr);

signals:
    void OnMouseEnter(QObject* sender);
    void OnMouseExit(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);
    // The panel or the control inside it whose own surface is at that screen point.
    QWidget* surfaceAt(const QPoint& globalPos);
    void moveTo(QWidget* target);
    bool reporting() const;

    // The panel or the control inside it whose own surface the mouse is on, if any.
    QPointer<QWidget> m_underMouse;
};
