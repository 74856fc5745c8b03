/*
 * Sets up a frameless, read-only line edit that takes no focus, context menu, drops or drags.
 */
#include "controls/ReadOnlyEdit.h"

TReadOnlyEdit::TReadOnlyEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
}
