// The scheme's defaults, reset, modified state and the undo and redo of its changes.

#include "app/MainForm.h"

#include "platform/ErrorBox.h"

#include <QAction>
#include <QLabel>

void TMainForm::GetDefaultColors() {
    m_colorScheme.setTexts(color::DefaultColors());
}

void TMainForm::ResetKleuren() {
    m_history.record(QStringLiteral("standaard Genarbo kleuren"), [this] { GetDefaultColors(); });
    DoAllColors();
    ShowModified(true);
}

void TMainForm::ShowModified(bool modified) {
    m_colorScheme.setModified(modified);
    if (!modified)
        m_history.stack().setClean();
    ui.StatusPanels[0]->setText(modified ? QStringLiteral("gewijzigd")
                                         : QStringLiteral("ongewijzigd"));
}

void TMainForm::UndoSchemeChange() {
    m_history.stack().undo();
    showSchemeFromHistory();
}

void TMainForm::RedoSchemeChange() {
    m_history.stack().redo();
    showSchemeFromHistory();
}

void TMainForm::showSchemeFromHistory() {
    ShowModified(!m_history.stack().isClean());
    DoAllColors();
}

void TMainForm::wireHistory() {
    const QUndoStack& stack = m_history.stack();
    // The items name the step they take, as "Ongedaan maken: kleur man".
    const auto follow = [&stack](QAction* item, void (QUndoStack::*textChanged)(const QString&),
                                 void (QUndoStack::*canChanged)(bool)) {
        const QString command = item->text();
        connect(&stack, textChanged, item, [item, command](const QString& step) {
            item->setText(step.isEmpty() ? command : command + QStringLiteral(": ") + step);
        });
        connect(&stack, canChanged, item, &QAction::setEnabled);
    };
    follow(ui.undoItem, &QUndoStack::undoTextChanged, &QUndoStack::canUndoChanged);
    follow(ui.redoItem, &QUndoStack::redoTextChanged, &QUndoStack::canRedoChanged);
    connect(ui.undoItem, &QAction::triggered, this,
            platform::Guarded(this, [this] { UndoSchemeChange(); }));
    connect(ui.redoItem, &QAction::triggered, this,
            platform::Guarded(this, [this] { RedoSchemeChange(); }));
}
