#pragma once

#include "color/SchemeModel.h"

#include <QString>
#include <QUndoStack>

#include <functional>

namespace color {

// Undo and redo of the changes to a colour scheme, as steps on Qt's undo stack. A step
// holds the scheme (texts and "inclusief lijsten") before and after one change; the
// modified state is not part of it but follows the stack's clean state, set where a
// scheme is loaded or saved.
class SchemeHistory {
public:
    explicit SchemeHistory(SchemeModel& scheme) : m_scheme(scheme) {}

    QUndoStack& stack() { return m_stack; }

    // Runs `change`, which writes the scheme, and keeps what it changed as one step named
    // `name` (for "Ongedaan maken: <name>"), also when it throws part way. A change that
    // changed nothing leaves no step. Changes of one `series` (>= 0) in a row are one
    // step: the moves through one colour box's list.
    void record(const QString& name, const std::function<void()>& change, int series = -1);

private:
    SchemeModel& m_scheme;
    QUndoStack m_stack;
};

} // namespace color
