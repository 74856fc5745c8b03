#include "color/SchemeModel.h"

namespace color {

void SchemeModel::setText(int slot, const QString& text) {
    QString& held = m_texts.at(static_cast<size_t>(slot));
    if (held == text)
        return;
    held = text;
    emit changed();
}

void SchemeModel::setTexts(const ColorSchemeTexts& texts) {
    if (m_texts == texts)
        return;
    m_texts = texts;
    emit changed();
}

void SchemeModel::setIncludeLists(bool on) {
    if (m_includeLists == on)
        return;
    m_includeLists = on;
    emit changed();
}

void SchemeModel::setModified(bool modified) {
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit changed();
}

} // namespace color
