#pragma once

#include "color/ColorScheme.h"

#include <QObject>

namespace color {

// The colour scheme being edited, the one place that holds it: the eleven slots' colour
// texts, the switch "inclusief lijsten" and whether the scheme differs from what was
// last loaded or saved. The colour boxes and the model of Genarbo's screen show it; files,
// palettes and the clipboard commands read and write it here.
class SchemeModel : public QObject {
    Q_OBJECT

public:
    explicit SchemeModel(QObject* parent = nullptr) : QObject(parent) {}

    // Each slot's text as it came in: a file's text, a default, or the identifier of a
    // colour chosen in a box. Turned into a colour each time it is used.
    const ColorSchemeTexts& texts() const { return m_texts; }
    const QString& text(int slot) const { return m_texts.at(static_cast<size_t>(slot)); }
    // The slot's colour; throws EConvertError for a text that is no colour.
    TColor color(int slot) const { return StringToColor(text(slot)); }
    void setText(int slot, const QString& text);
    void setTexts(const ColorSchemeTexts& texts);

    // Whether Genarbo's lists take kSecondaryInputBackground as their background.
    bool includeLists() const { return m_includeLists; }
    void setIncludeLists(bool on);

    bool modified() const { return m_modified; }
    void setModified(bool modified);

signals:
    // Any of the above changed.
    void changed();

private:
    ColorSchemeTexts m_texts;
    bool m_includeLists = false;
    bool m_modified = false;
};

} // namespace color
