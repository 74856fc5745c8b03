#include "controls/ButtonEdit.h"

#include <QEvent>
#include <QPushButton>

namespace {
// The sunken frame of the edit: the button is laid out in the area inside it.
constexpr int kFrame = 2;
} // namespace

TButtonEdit::TButtonEdit(QWidget* parent) : QLineEdit(parent), m_button(new QPushButton(this)) {
    m_button->resize(25, m_button->height());
    m_button->setText(QStringLiteral("..."));
    // The edit's text cursor would otherwise be inherited by the button.
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &QPushButton::clicked, this, [this] { DoButtonClick(m_button); });
    PlaceButton();
}

void TButtonEdit::setButtonCaption(const QString& caption) {
    m_button->setText(caption);
}

void TButtonEdit::DoButtonClick(QObject* sender) {
    emit ButtonClick(sender);
}

// The button fills the area inside the frame from top to bottom at its right end, and the
// text stops 4 pixels before it. With b the button's width, that area's coordinates are
// the widget's less the frame: the button's left edge is Width - b - 4 there.
void TButtonEdit::PlaceButton() {
    const int b = m_button->width();
    m_button->setGeometry(width() - b - 4 + kFrame, kFrame, b, height() - 4);
    setTextMargins(0, 0, b + 4, 0);
}

void TButtonEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TButtonEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // An explicitly disabled button would stay disabled when the edit is enabled again.
    if (event->type() == QEvent::EnabledChange)
        m_button->setEnabled(isEnabled());
}
