// The scheme's defaults, reset, modified state and the undo and redo of its changes.

#include "app/MainForm.h"

#include "platform/ErrorBox.h"

#include <QAction>
#include <QLabel>

void TMainForm::GetDefaultColors() {
    ColorScheme.setTexts(color::DefaultColors());
}

void TMainForm::ResetKleuren() {
    history_.record(QStringLiteral("standaard Genarbo kleuren"), [this] { GetDefaultColors(); });
    DoAllColors();
    ShowModified(true);
}

void TMainForm::ShowModified(bool modified) {
    ColorScheme.setModified(modified);
    if (!modified)
        history_.stack().setClean();
    ui.StatusPanels[0]->setText(modified ? QStringLiteral("gewijzigd")
                                         : QStringLiteral("ongewijzigd"));
}

void TMainForm::UndoSchemeChange() {
    history_.stack().undo();
    showSchemeFromHistory();
}

void TMainForm::RedoSchemeChange() {
    history_.stack().redo();
    showSchemeFromHistory();
}

void TMainForm::showSchemeFromHistory() {
    ShowModified(!history_.stack().isClean());
    DoAllColors();
}

void TMainForm::wireHistory() {
    const QUndoStack& stack = history_.stack();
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
