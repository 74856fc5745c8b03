#include "controls/HoverPanel.h"

#include <QChildEvent>
#include <QCursor>
#include <QEnterEvent>

THoverPanel::THoverPanel(QWidget* parent) : QFrame(parent) {
    watch(this);
}

void THoverPanel::watch(QWidget* widget) {
    widget->installEventFilter(this);
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
}

// Qt reports entering a child while its parents stay entered, and nothing to the parent
// when the mouse comes back from a child onto the parent's own surface. So every notice is
// turned into the one surface (the panel's own or a control's) the mouse is on now.
bool THoverPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget*>(child));
        break;
    }
    case QEvent::Enter:
        moveTo(surfaceAt(static_cast<QEnterEvent*>(event)->globalPosition().toPoint()));
        break;
    case QEvent::Leave: {
        // The notice says the mouse left this control, wherever the pointer seems to be.
        auto* left = static_cast<QWidget*>(watched);
        QWidget* target = surfaceAt(QCursor::pos());
        moveTo(target && (target == left || left->isAncestorOf(target)) ? nullptr : target);
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

QWidget* THoverPanel::surfaceAt(const QPoint& globalPos) {
    const QPoint pos = mapFromGlobal(globalPos);
    if (!rect().contains(pos))
        return nullptr;
    QWidget* child = childAt(pos);
    return child ? child : this;
}

void THoverPanel::moveTo(QWidget* target) {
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

bool THoverPanel::reporting() const {
    return isVisible() && parentWidget() && parentWidget()->isVisible();
}
