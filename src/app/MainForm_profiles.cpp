// Genarbo's folder, the profile colour file, the menu of all profiles and the commands
// that load from and save to profiles.

#include "app/MainForm.h"

#include "controls/ButtonEdit.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "controls/PngImageList.h"
#include "platform/ErrorBox.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "profiles/ProfileColorFile.h"
#include "profiles/ProfileSaves.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsFolder.h"
#include "util/Errors.h"
#include "util/PathUtils.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

namespace {

// The pause after each file that "all profiles" writes. The window goes on painting, but
// takes no input meanwhile, so that no other command starts; Esc asks to stop.
class SavePause : public QObject {
public:
    SavePause() { qApp->installEventFilter(this); }
    ~SavePause() override { qApp->removeEventFilter(this); }
    SavePause(const SavePause&) = delete;
    SavePause& operator=(const SavePause&) = delete;

    // False once Esc was pressed.
    bool wait(int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        return !m_stopped;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_stopped = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

private:
    bool m_stopped = false;
};

} // namespace

// Profiles are read and written only once Genarbo's folder is known; otherwise the user
// is told to choose it first.
bool TMainForm::folderKnownOrTell() {
    if (!m_installation.known)
        platform::MessageBoxes::information(
            this, QStringLiteral("eerst de map van Genarbo zoeken en vastleggen"));
    return m_installation.known;
}

void TMainForm::GetColorsFromFile(const QString& fn) {
    if (folderKnownOrTell())
        readColors(fn);
}

void TMainForm::WriteColorsToFile(const QString& fn, ini::RestorePointWriter* restorePoint) {
    // A profile is written only where it is: nothing is made in place of one that is gone.
    if (folderKnownOrTell())
        writeColors(fn, ini::IniFile::Missing::Refuse, restorePoint);
}

// Without a current profile there is no file to read or save, and none is made.
bool TMainForm::currentProfileOrTell() {
    if (m_installation.known && !m_installation.hasCurrentProfile()) {
        platform::MessageBoxes::information(
            this, QStringLiteral("er is geen actueel profiel; kies een profiel in menu Profielen"));
        return false;
    }
    return true;
}

// GetColorsFromFile on the current profile. Where it fails, status panel 1 says so until
// the next reading succeeds: the colours shown are then not the profile's, and saving
// them would spread them as if they were.
void TMainForm::readCurrentProfile() {
    try {
        GetColorsFromFile(m_installation.currentProfile);
    } catch (...) {
        ui.StatusPanels[1]->setText(QStringLiteral("profiel: %1 (niet gelezen)")
                                        .arg(FileBaseName(m_installation.currentProfile)));
        throw;
    }
    // With no folder known nothing was read, and status panel 1 stays empty.
    if (m_installation.known)
        ShowProfile();
}

void TMainForm::readColors(const QString& fn) {
    const profiles::ProfileColors file = profiles::ReadProfileColors(fn);
    // One step, also where a text that is no colour ends the reading part way.
    m_history.record(QStringLiteral("laden van ") + FileBaseName(fn),
                     [this, &file] { showColorsRead(file); });
}

void TMainForm::showColorsRead(const profiles::ProfileColors& file) {
    for (int slot = 0; slot < color::kScreenSlots; ++slot) {
        // The text is kept as the file has it; a text that is no colour ends the reading.
        m_colorScheme.setText(slot, file.texts[slot]);
        ui.ColorBoxes[slot]->setColorValue(m_colorScheme.color(slot));
    }
    for (int slot = color::kScreenSlots; slot < color::kSlotCount; ++slot)
        m_colorScheme.setText(slot, file.texts[slot]);
    // A flip recolours the model at once, as a click on the box does; a failure of that
    // goes up through the caller like any other of this reading.
    if (m_colorScheme.includeLists() == file.includeLists)
        return;
    m_colorScheme.setIncludeLists(file.includeLists);
    DoAllColors();
}

void TMainForm::writeColors(const QString& fn, ini::IniFile::Missing missing,
                            ini::RestorePointWriter* restorePoint) {
    profiles::WriteProfileColors(fn, {m_colorScheme.texts(), m_colorScheme.includeLists()}, missing,
                                 restorePoint);
}

void TMainForm::GetGeanrboMap() {
    const QString initial =
        m_installation.folder != settings::kNone ? m_installation.folder : QString();
    const auto chosen = platform::FileDialogs::chooseFolder(this, m_browseTitle, initial);
    if (!chosen)
        return;
    m_browseTitle = QStringLiteral("Selecteer de map waarin Genarbo is geinstalleerd");
    useGenarboFolder(*chosen);
}

void TMainForm::useGenarboFolder(const QString& folder) {
    ui.edGenarboMap->setText(folder);
    m_installation.folder = folder;
    ui.edGenarboMap->setToolTip(folder);
    m_installation.findCurrentProfile();
    ShowProfile();
    m_installation.known = true;
    // The colours stay, but no step of the history is what the new current profile holds.
    m_history.stack().resetClean();
    MaakProfielMenu();
}

void TMainForm::MaakProfielMenu() {
    m_installation.findProfiles();
    m_profileMenuStale = true;
    UpdateActions();
}

void TMainForm::FillProfileMenu() {
    if (!m_profileMenuStale)
        return;
    m_profileMenuStale = false;
    // The menu's items are kept from one rebuild to the next and only the difference is
    // added or released: Qt checks every item added to or removed from a menu against all
    // the items it holds, which over thousands of profiles grows with the square.
    const QStringList& paths = m_installation.profiles;
    const QList<QAction*> kept = ui.Profielen1->actions();
    for (qsizetype i = kept.size() - 1; i >= paths.size(); --i)
        delete kept.at(i); // the menu owns its items
    QList<QAction*> added;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QAction* item = i < kept.size() ? kept.at(i) : nullptr;
        if (!item) {
            item = new QAction(ui.PngImageList1->icon(0), QString(), ui.Profielen1);
            added.append(item);
        }
        const QString& profile = paths.at(i);
        item->setText(FileBaseName(profile));
        item->setData(int(i)); // the item's Tag: its file's index in the installation's list
        // The current profile is marked, so that it is found among thousands.
        item->setCheckable(profile == m_installation.currentProfile);
        item->setChecked(profile == m_installation.currentProfile);
    }
    // Added from the last, each before the one added after it: Qt then finds the place of
    // each at once and only its check for duplicates runs over the whole menu.
    QAction* before = nullptr;
    for (auto it = added.crbegin(); it != added.crend(); ++it) {
        ui.Profielen1->insertAction(before, *it);
        before = *it;
    }
}

void TMainForm::ProfileMenuClick(QAction* item) {
    if (m_creating)
        return;
    for (QAction* other : ui.Profielen1->actions()) {
        other->setCheckable(other == item);
        other->setChecked(other == item);
    }
    m_installation.currentProfile = m_installation.profiles.at(item->data().toInt());
    ShowProfile();
    // The history's clean mark is the new profile's content once it is read, and no step
    // where it could not be; the status itself stays as it was.
    m_history.stack().resetClean();
    readCurrentProfile();
    m_history.stack().setClean();
    DoAllColors();
}

void TMainForm::ShowProfile() {
    ui.StatusPanels[1]->setText(QStringLiteral("profiel: ") +
                                FileBaseName(m_installation.currentProfile));
}

void TMainForm::LaadProfielKleuren() {
    if (!currentProfileOrTell())
        return;
    readCurrentProfile();
    DoAllColors();
    ShowModified(false);
}

void TMainForm::BewaarKleureninProfiel() {
    if (!currentProfileOrTell())
        return;
    if (saveIntoProfiles({m_installation.currentProfile}, {}))
        ShowModified(false);
}

void TMainForm::BewaarKleureninAlleProfielen() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QGuiApplication::restoreOverrideCursor();
        ShowModified(m_colorScheme.modified());
    });
    const QStringList all = m_installation.profiles;
    SavePause pause;
    // A pause after every file written, the last one too; Esc stops after this file.
    const auto afterEach = [&](std::size_t saved) {
        ui.StatusPanels[0]->setText(QStringLiteral("%1 van %2").arg(saved).arg(all.size()));
        return pause.wait(500);
    };
    // Which profiles hold the new colours now, and which still the old ones.
    const auto stopped = [&all](const QString& message, std::size_t saved) {
        QString text =
            message + QLatin1Char('\n') +
            QStringLiteral("Bewaard: %1 van de %2 profielen.").arg(saved).arg(all.size());
        if (saved < std::size_t(all.size()))
            text += QStringLiteral(" Niet bewaard: %1, vanaf %2.")
                        .arg(std::size_t(all.size()) - saved)
                        .arg(QFileInfo(all[qsizetype(saved)]).fileName());
        return Exception(text);
    };
    const std::optional<profiles::SaveIntoProfilesReport> report =
        saveIntoProfiles(all, afterEach, stopped);
    // Stopped by Esc, the scheme is still in the current profile once it was saved.
    if (report && (!report->stoppedByUser || m_history.stack().isClean()))
        ShowModified(false);
}

// The save command's loop below the window, with the window's question where no restore
// point fits; nothing when the user did not want to save without one. A failure is thrown,
// as `failed` words it (its own message where none is given).
std::optional<profiles::SaveIntoProfilesReport>
TMainForm::saveIntoProfiles(const QStringList& files,
                            const std::function<bool(std::size_t)>& afterEach,
                            const std::function<Exception(const QString&, std::size_t)>& failed) {
    profiles::SaveIntoProfilesOptions options;
    options.settingsFolder = settings::SettingsFolder();
    options.genarboFolder = m_installation.folder;
    options.saveWithoutPoint = [this](const ini::PointRoom& room) {
        return platform::MessageBoxes::question(this, profiles::PointRoomQuestion(room));
    };
    options.write = [this](const QString& path, ini::RestorePointWriter* point) {
        WriteColorsToFile(path, point);
    };
    options.afterEach = afterEach;
    const profiles::SaveIntoProfilesReport report = profiles::SaveIntoProfiles(
        files, {m_colorScheme.texts(), m_colorScheme.includeLists()}, options);
    if (report.refusedForPoint)
        return std::nullopt;
    // Where the current profile was saved, it holds the scheme as it stands; where its save
    // failed, it may hold part of it, which is no step of the history.
    for (const profiles::ProfileSaved& profile : report.profiles) {
        if (QFileInfo(profile.path) != QFileInfo(m_installation.currentProfile))
            continue;
        if (profile.failure)
            m_history.stack().resetClean();
        else
            m_history.stack().setClean();
    }
    if (const profiles::ProfileSaved* failure = report.firstFailure())
        throw failed ? failed(*failure->failure, report.savedCount())
                     : Exception(*failure->failure);
    return report;
}
