// The model of Genarbo's person screen follows the colour scheme.

#include "app/MainForm.h"

#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "util/Errors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

using color::StringToColor;
using color::TColor;

namespace {

// The list background while "inclusief lijsten" is off.
constexpr TColor kListBackground = 15790320;

// Gives both palette roles of a widget the colour.
void SetRoles(QWidget* widget, QPalette::ColorRole first, QPalette::ColorRole second,
              TColor color) {
    QPalette palette = widget->palette();
    const QColor c = color::ToQColor(color);
    palette.setColor(first, c);
    palette.setColor(second, c);
    widget->setPalette(palette);
}

void SetBackground(QWidget* widget, TColor color) {
    widget->setAutoFillBackground(true);
    SetRoles(widget, QPalette::Base, QPalette::Window, color);
}

void SetFontColor(QWidget* widget, TColor color) {
    SetRoles(widget, QPalette::WindowText, QPalette::Text, color);
}

// Draws each row of the events list in its colour, read from the scheme at paint time.
class EventsListColors : public QStyledItemDelegate {
public:
    EventsListColors(const color::SchemeModel& scheme, const QCheckBox& relations, QObject* parent)
        : QStyledItemDelegate(parent), m_scheme(scheme), m_relations(relations) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        try {
            const QColor c = color::ToQColor(
                color::ListRowColor(m_scheme.texts(), index.row(), m_relations.isChecked()));
            option->palette.setColor(QPalette::Text, c);
            option->palette.setColor(QPalette::HighlightedText, c);
        } catch (const Exception&) {
            // A scheme text that is no colour: the recolouring reports it; keep drawing.
        }
    }

private:
    const color::SchemeModel& m_scheme;
    const QCheckBox& m_relations;
};

// The name of the step from one scheme to the other: "kleur man" where one slot changed.
QString ChangeName(const color::ColorSchemeTexts& before, const color::ColorSchemeTexts& after) {
    for (int s = 0; s < color::kSlotCount; ++s)
        if (before[s] != after[s])
            return QStringLiteral("kleur ") + QLatin1String(color::kColorSlots[s].label);
    return QString();
}

} // namespace

void TMainForm::DoAllColors() {
    {
        const QSignalBlocker quiet(ui.cboxInclLists);
        ui.cboxInclLists->setChecked(m_colorScheme.includeLists());
    }
    const auto slot = [this](int s) { return m_colorScheme.color(s); };
    for (int s = 0; s < color::kSlotCount; ++s)
        ui.ColorBoxes[s]->setColorValue(slot(s));

    SetBackground(ui.edCode, slot(color::kSecondaryInputBackground));
    for (QWidget* edit :
         {ui.edNaam,          ui.edNaam1,        ui.edNaam2,     ui.edNaam3,    ui.edGeboren,
          ui.edGeboren1,      ui.edDopen,        ui.edDopen1,    ui.edOvl,      ui.edOvl1,
          ui.edBgr,           ui.edBgr1,         ui.edTijd,      ui.edlengte,   ui.edBron,
          ui.edAangifteDatum, ui.edAangifteBron, ui.edDoopDatum, ui.edDoopBron, ui.edDoopPlaats})
        SetBackground(edit, slot(color::kPrimaryInputBackground));
    SetBackground(ui.Memo1, slot(color::kSecondaryInputBackground));
    SetBackground(ui.Memo2, slot(color::kSecondaryInputBackground));
    for (QWidget* selected : {ui.pnPartner, ui.pnKind2, ui.pnOuder1, ui.pnGezin2, ui.pnGetuige1})
        SetBackground(selected, slot(color::kSelectionBackground));
    for (QWidget* line : {ui.pnPartner, ui.pnGezin1, ui.pnGezin3})
        SetFontColor(line, slot(color::kStandardText));

    const bool relationsOn = ui.cboxReferentie->isChecked();
    const QString& ancestors =
        m_colorScheme.text(relationsOn ? color::kAncestorsText : color::kStandardText);
    const QString& reference =
        m_colorScheme.text(relationsOn ? color::kTreeRootText : color::kStandardText);
    const QString& descendants =
        m_colorScheme.text(relationsOn ? color::kDescendantsText : color::kStandardText);
    SetFontColor(ui.pnOuder1, StringToColor(ancestors));
    SetFontColor(ui.pnOuder2, StringToColor(ancestors));
    SetFontColor(ui.pnGezin2, StringToColor(reference));
    for (QWidget* child : {ui.pnKind1, ui.pnKind2, ui.pnKind3, ui.pnKind4})
        SetFontColor(child, StringToColor(descendants));
    SetFontColor(ui.pnGetuige1, StringToColor(ancestors));
    SetFontColor(ui.pnHuwelijk, StringToColor(reference));
    SetFontColor(ui.pnOverlijden, StringToColor(reference));

    const QString listBackground = m_colorScheme.includeLists()
                                       ? m_colorScheme.text(color::kSecondaryInputBackground)
                                       : QString::number(kListBackground);
    for (QWidget* list : {static_cast<QWidget*>(ui.pnHuw), static_cast<QWidget*>(ui.pnOuders),
                          static_cast<QWidget*>(ui.pnGezin), static_cast<QWidget*>(ui.pnHuwelijk),
                          static_cast<QWidget*>(ui.pnOverlijden),
                          static_cast<QWidget*>(ui.pnKinderen), static_cast<QWidget*>(ui.pnKind1),
                          static_cast<QWidget*>(ui.pnKind3), static_cast<QWidget*>(ui.pnKind4),
                          static_cast<QWidget*>(ui.pnOuder2), static_cast<QWidget*>(ui.pnGezin1),
                          static_cast<QWidget*>(ui.pnGezin3), static_cast<QWidget*>(ui.pnGetuigen)})
        SetBackground(list, StringToColor(listBackground));

    SetBackground(ui.pnColorMale, slot(color::kMaleBox));
    SetBackground(ui.pnColorFemale, slot(color::kFemaleBox));
    SetBackground(ui.pnColorUnknown, slot(color::kUnknownSexBox));

    ui.ListView1->viewport()->repaint();
}

void TMainForm::cbColorStandardChange(int series) {
    // Every box's colour, the one the user changed among them.
    color::ColorSchemeTexts texts;
    for (int s = 0; s < color::kSlotCount; ++s)
        texts[s] = color::ColorToString(ui.ColorBoxes[s]->ColorValue());
    m_history.record(
        ChangeName(m_colorScheme.texts(), texts), [this, &texts] { m_colorScheme.setTexts(texts); },
        series);
    DoAllColors();
    ShowModified(true);
}

void TMainForm::cboxReferentieClick() {
    DoAllColors();
}

void TMainForm::InstallEventsListColors() {
    ui.ListView1->setItemDelegate(
        new EventsListColors(m_colorScheme, *ui.cboxReferentie, ui.ListView1));
}
