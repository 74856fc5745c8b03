#pragma once

#include "app/MainFormUi.h"
#include "color/ColorText.h"
#include "color/ColorVision.h"
#include "color/ReadabilityChecks.h"
#include "color/RecentPicks.h"
#include "color/SchemeHistory.h"
#include "color/SchemeModel.h"
#include "ini/IniFile.h"
#include "profiles/GenarboInstallation.h"
#include "profiles/ProfileSaves.h"
#include "profiles/WinePrefixes.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <optional>

#include <vector>

namespace ini {
struct InterruptedSave;
class RestorePointWriter;
} // namespace ini
namespace profiles {
struct ProfileColors;
}
class Exception;

class QThread;
class QWindow;
class TAboutBoxForm;
class ReadabilityDialog;

// The main window: owns the window's state, every control and the wiring. Its handlers
// keep the names of the program's commands; each aspect lives in its own file
// (MainForm_<aspect>.cpp) as thin glue over the folder of its subject.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the layout, wires the controls and runs FormCreate.
    explicit TMainForm(QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TMainForm() override;

    // Start-up, lifecycle and settings.
    void FormCreate();
    void FormDestroy();
    void FormActivate();
    void LoadProgramData();
    void SaveProgramData();
    void Sluitprogramma1Click();
    void Help2Click(); // Help › Help: opens the help
    void OpenAboutClick();
    void UpdateActions();

    // Colour scheme.
    void GetDefaultColors();
    void ResetKleuren();
    void ShowModified(bool modified);
    // One step back or forward among the scheme's changes; the modified state follows:
    // back at the scheme last loaded or saved, it is "ongewijzigd" again.
    void UndoSchemeChange();
    void RedoSchemeChange();

    // Live preview.
    void DoAllColors();
    // `series`: see SchemeHistory::record; the boxes' own changes pass the series of moves
    // through one box's list, the commands that write a box none.
    void cbColorStandardChange(int series = -1);
    void cboxReferentieClick();

    // Profile colour file.
    void GetColorsFromFile(const QString& fn);
    // With a restore point, what the save replaced is kept in it.
    void WriteColorsToFile(const QString& fn, ini::RestorePointWriter* restorePoint = nullptr);

    // Installation folder and profiles.
    void GetGeanrboMap(); // "..." of "Genarbo map": the folder dialog (the name as it stands)
    void MaakProfielMenu();
    // Menu "Profielen" from the installation's profiles, in the search's order; made when
    // the menu is about to open, since a folder may hold thousands of profiles.
    void FillProfileMenu();
    void ProfileMenuClick(QAction* item);
    void ShowProfile();
    // At a first start, once the window shows: Genarbo's folders in the user's Wine
    // prefixes, searched on a thread, then offered (OfferGenarboFolders).
    void LookForGenarboUnderWine();
    // One folder is offered with a question, several in a list; the folder taken is set
    // as "..." sets it, and its current profile's colours are loaded.
    void OfferGenarboFolders(const std::vector<profiles::WineGenarbo>& found);

    // Profile commands.
    void LaadProfielKleuren();
    void BewaarKleureninProfiel();
    void BewaarKleureninAlleProfielen();
    // Lists the restore points of the saves into profiles, newest first, and puts the one
    // chosen back; the report names what was put back and what was left.
    void ProfielenTerugzetten();

    // Clipboard and custom colour commands of the colour slots' pop-up menu, which act
    // on the colour box pressed last.
    void cbColorStandardMouseDown(QObject* sender);
    void CopytoClipboard();
    void PastefromClipboard();
    void CustomColor();

    // The colours picked lately (the colour panel's menu): read with the other settings,
    // added to at every pick and written at once; choosing one puts it on the clipboard.
    void RememberPick(color::TColor picked);
    void ShowRecentPicks();
    void RecentPickClick(int index);

    // Palette files.
    void SaveColorPalette();
    void LoadColorPalette();

    // Readability: the count of the scheme's weak colour pairs in status panel 2, measured
    // once for the changes of one command; the list of the pairs (made on first use, kept
    // open beside the window and following the scheme); the model as seen with a vision
    // until Normal is chosen again, the scheme and the colour boxes untouched.
    void ShowReadability();
    void OpenReadabilityList();
    // "Strenge leesbaarheid (7 : 1)": the limit switched and remembered.
    void StrengeLeesbaarheidClick();
    // A proposal of the list put into its slot as a colour the user chose: one step back.
    void UseReadableProposal(int slot, const QColor& proposal);
    // "Maak leesbaar": the smallest changes that leave no pair weak, as one step back;
    // what stays weak is named.
    void MaakLeesbaarClick();
    // A scheme of menu "Kleurenschema's" taken, as the standard colours are: one step back.
    void KleurenschemaClick(int index);
    // The colour box of a pair's slot, opened from the list.
    void OpenReadabilitySlot(int slot);
    void ViewModelAs(color::Vision vision);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The client area below the menu bar.
    int ClientWidth() const;
    int ClientHeight() const;

    void wireEvents();
    void ReportInterruptedSaves(const std::vector<ini::InterruptedSave>& saves);
    void InstallEventsListColors();
    bool folderKnownOrTell();
    bool currentProfileOrTell();
    void readCurrentProfile();
    // The profile colour file's keys, without the check for a known folder.
    void readColors(const QString& fn);
    void showColorsRead(const profiles::ProfileColors& file);
    void writeColors(const QString& fn, ini::IniFile::Missing missing,
                     ini::RestorePointWriter* restorePoint = nullptr);
    std::optional<profiles::SaveIntoProfilesReport>
    saveIntoProfiles(const QStringList& files, const std::function<bool(std::size_t)>& afterEach,
                     const std::function<Exception(const QString&, std::size_t)>& failed = {});
    void wireHistory();
    // Shows the scheme an undo or redo left.
    void showSchemeFromHistory();
    void onFocusWindowChanged(QWindow* window);
    void wirePicker();
    void wireRecentPicks();
    // Genarbo's folder taken as the folder box's "..." takes it: its current profile and
    // profiles menu; the colours stay as they are.
    void useGenarboFolder(const QString& folder);
    void wireReadability();
    void readabilityChanged();
    color::ReadabilityContext readabilityContext() const;
    void placeReadabilityList();
    void queueReadability();

    MainFormUi ui;

    // The window's state, one set for the whole run.
    QString m_settingsPath;
    QString m_helpPath;
    profiles::GenarboInstallation m_installation;
    bool m_profileMenuStale = false; // the profiles changed since the menu was made
    color::SchemeModel m_colorScheme;
    color::SchemeHistory m_history{m_colorScheme};
    color::RecentPicks m_recentPicks;
    bool m_creating = true;
    // The About box while it is open.
    TAboutBoxForm* m_aboutBoxForm = nullptr;
    QThread* m_wineSearch = nullptr; // the search for Genarbo under Wine, once started

    TColorComboBox* m_addressedBox = nullptr; // the colour box pressed last
    // The moves through one box's list, by keyboard or wheel, are one series until another
    // box changes or the box is pressed or takes the focus again.
    TColorComboBox* m_movingBox = nullptr;
    int m_boxMoves = 0;
    QString m_browseTitle = QStringLiteral("selecteer de map waarin Genarbo is geinstalleerd");
    bool m_readabilityDue = false;  // the scheme changed since ShowReadability last ran
    bool m_firstFrameShown = false; // the window has drawn its first frame
    ReadabilityDialog* m_readabilityDialog = nullptr;
    QString m_modelCaption; // the model's caption while it is drawn as normal vision sees it
    QWindow* m_lastFocusWindow = nullptr;
    bool m_activatedOnce = false;
};
