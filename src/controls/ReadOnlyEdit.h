#pragma once

#include <QLineEdit>

// A frameless single-line edit that only shows its text: read-only, never focused (so no
// typing, pasting or tabbing into it), no context menu, no drops.
class TReadOnlyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TReadOnlyEdit(QWidget* parent = nullptr);
};
