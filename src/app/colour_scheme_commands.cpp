// The scheme's defaults, reset and modified state.

#include "app/mainform_unit.h"

#include <QLabel>

void TMainForm::GetDefaultColors() {
    for (int slot = 0; slot < kSlotCount; ++slot)
        ColorScheme[slot] = QLatin1String(kColorSlots[slot].defaultText);
}

void TMainForm::ResetKleuren() {
    GetDefaultColors();
    DoAllColors();
    ShowModified(true);
}

void TMainForm::ShowModified(bool modified) {
    Modified = modified;
    ui.StatusPanels[0]->setText(modified ? QStringLiteral("gewijzigd")
                                         : QStringLiteral("ongewijzigd"));
}
