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
        : QUndoCommand(name), scheme_(scheme), before_(std::move(before)), after_(std::move(after)),
          series_(series) {}

    void undo() override { apply(before_); }
    void redo() override {
        // The first redo comes as the step is pushed, when the scheme already holds it.
        if (pushed_)
            apply(after_);
        pushed_ = true;
    }
    int id() const override { return series_; }
    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const SchemeStep*>(other)->after_;
        // Moved back to where the series started: nothing is left to undo.
        setObsolete(after_ == before_);
        return true;
    }

private:
    void apply(const SchemeState& state) {
        scheme_.setTexts(state.texts);
        scheme_.setIncludeLists(state.includeLists);
    }

    SchemeModel& scheme_;
    SchemeState before_;
    SchemeState after_;
    int series_;
    bool pushed_ = false;
};

} // namespace

void SchemeHistory::record(const QString& name, const std::function<void()>& change, int series) {
    const SchemeState before = stateOf(scheme_);
    const auto keep = qScopeGuard([&] {
        SchemeState after = stateOf(scheme_);
        if (after != before)
            stack_.push(new SchemeStep(scheme_, name, before, std::move(after), series));
    });
    change();
}

} // namespace color
