#include "controls/vlkPanel.h"

#include <QChildEvent>
#include <QMouseEvent>

TvlkPanel::TvlkPanel(QWidget* parent) : QFrame(parent) {
    // Qt reports entering a child while the parent stays entered, and nothing when the
    // mouse comes back from a child onto the parent's own surface; the panel's own mouse
    // moves (and those its children pass up) tell where the mouse is now.
    setMouseTracking(true);
    watch(this);
}

void TvlkPanel::watch(QWidget* widget) {
    widget->installEventFilter(this);
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
}

bool TvlkPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget*>(child));
        break;
    }
    case QEvent::Enter:
        moveTo(static_cast<QWidget*>(watched));
        break;
    case QEvent::Leave: {
        // Leaving a control also leaves the surface of any control inside it.
        auto* left = static_cast<QWidget*>(watched);
        if (m_underMouse && (m_underMouse == left || left->isAncestorOf(m_underMouse)))
            moveTo(nullptr);
        break;
    }
    case QEvent::MouseMove: {
        // A control that holds the mouse while a button is down also gets the moves
        // outside it; those say nothing about where the mouse is.
        auto* receiver = static_cast<QWidget*>(watched);
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!receiver->rect().contains(pos))
            break;
        QWidget* target = receiver->childAt(pos);
        moveTo(target ? target : receiver);
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void TvlkPanel::moveTo(QWidget* target) {
    if (m_underMouse == target)
        return;
    const bool wasOver = !m_underMouse.isNull();
    m_underMouse = target;
    if (!reporting())
        return;
    if (wasOver)
        emit OnMouseExit(this);
    if (target)
        emit OnMouseEnter(this);
}

bool TvlkPanel::reporting() const {
    return isVisible() && parentWidget() && parentWidget()->isVisible();
}
