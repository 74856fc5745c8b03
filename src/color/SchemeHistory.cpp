#include "color/SchemeHistory.h"

#include <QScopeGuard>
#include <QUndoCommand>

namespace color {

namespace {

struct SchemeState {
    ColorSchemeTexts texts;
    bool includeLists = false;
    bool operator==(const SchemeState& other) const {
        return texts == other.texts && includeLists == other.includeLists;
    }
    bool operator!=(const SchemeState& other) const { return !(*this == other); }
};

SchemeState stateOf(const SchemeModel& scheme) {
    return {scheme.texts(), scheme.includeLists()};
}

class SchemeStep : public QUndoCommand {
public:
    SchemeStep(SchemeModel& scheme, const QString& name, SchemeState before, SchemeState after,
               int series)
        : QUndoCommand(name), m_scheme(scheme), m_before(std::move(before)),
          m_after(std::move(after)), m_series(series) {}

    void undo() override { apply(m_before); }
    void redo() override {
        // The first redo comes as the step is pushed, when the scheme already holds it.
        if (m_pushed)
            apply(m_after);
        m_pushed = true;
    }
    int id() const override { return m_series; }
    bool mergeWith(const QUndoCommand* other) override {
        m_after = static_cast<const SchemeStep*>(other)->m_after;
        // Moved back to where the series started: nothing is left to undo.
        setObsolete(m_after == m_before);
        return true;
    }

private:
    void apply(const SchemeState& state) {
        m_scheme.setTexts(state.texts);
        m_scheme.setIncludeLists(state.includeLists);
    }

    SchemeModel& m_scheme;
    SchemeState m_before;
    SchemeState m_after;
    int m_series;
    bool m_pushed = false;
};

} // namespace

void SchemeHistory::record(const QString& name, const std::function<void()>& change, int series) {
    const SchemeState before = stateOf(m_scheme);
    const auto keep = qScopeGuard([&] {
        SchemeState after = stateOf(m_scheme);
        if (after != before)
            m_stack.push(new SchemeStep(m_scheme, name, before, std::move(after), series));
    });
    change();
}

} // namespace color
