#include "app/MainForm.h"

#include "app/MainFormLayout.h"
#include "app/about/AboutBoxForm.h"
#include "controls/ButtonEdit.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "controls/ImageButton.h"
#include "ini/FileSave.h"
#include "platform/ErrorBox.h"
#include "platform/HelpFile.h"
#include "platform/MessageBoxes.h"
#include "profiles/SavePreparation.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsFolder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QThread>
#include <QWindow>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setupMainFormUi(this, ui);
    InstallEventsListColors();
    wireEvents();
    FormCreate();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TMainForm::onFocusWindowChanged);
}

TMainForm::~TMainForm() {
    // The search is bounded by its limits (WineSearchLimits).
    if (m_wineSearch)
        m_wineSearch->wait();
    FormDestroy();
}

int TMainForm::ClientWidth() const {
    return centralWidget()->width();
}

int TMainForm::ClientHeight() const {
    return centralWidget()->height();
}

void TMainForm::FormCreate() {
    m_creating = true;
    // Panel 2, which the layout gives no use, shows the readability (ShowReadability).
    SetStatusPanelWidth(ui, 2, kReadabilityPanelWidth);
    m_installation.profiles.clear();
    m_installation.known = false;
    const QString settingsFolder = settings::SettingsFolder();
    QDir().mkpath(settingsFolder); // the outcome shows when the settings are written
    m_settingsPath = settingsFolder + QStringLiteral("Tintorel") + QStringLiteral(".ini");
    // Saves in place keep the old content here until they are whole; one that never
    // finished is undone before anything is read.
    platform::RunGuarded(this, [this, &settingsFolder] {
        ReportInterruptedSaves(profiles::RecoverSaves(settingsFolder));
    });
    m_helpPath = platform::HelpFile::besideProgram();
    // A failing step is shown and the remaining steps still run, so that the window
    // opens complete (caption, profiles menu, status) whatever the profile holds.
    platform::RunGuarded(this, [this] {
        // The window starts with the default colours; the current profile's take their
        // place once read.
        ResetKleuren();
        LoadProgramData();
        if (ui.edGenarboMap->text() != settings::kNone) {
            // What killed saves left beside the profiles goes before anything is read.
            ReportInterruptedSaves(profiles::CleanGenarboFolder(m_installation.folder));
            m_installation.findCurrentProfile();
            ShowProfile();
            m_installation.known = true;
        }
        // Without a current profile nothing is read.
        if (m_installation.hasCurrentProfile()) {
            readCurrentProfile();
            DoAllColors();
        }
    });
    platform::RunGuarded(this, [this] { MaakProfielMenu(); });
    setWindowTitle(QStringLiteral("Tintorel ") + QStringLiteral(TINTOREL_VERSION));
    // What the start loaded is where undo stops.
    m_history.stack().clear();
    ShowModified(false);
    m_creating = false;
}

void TMainForm::ReportInterruptedSaves(const std::vector<ini::InterruptedSave>& saves) {
    for (const ini::InterruptedSave& save : saves)
        platform::MessageBoxes::information(this, profiles::InterruptedSaveText(save));
}

void TMainForm::FormDestroy() {
    platform::RunGuarded(this, [this] { SaveProgramData(); });
    m_installation.profiles.clear();
}

void TMainForm::FormActivate() {
    ui.PageControl1->setCurrentIndex(0);
}

void TMainForm::onFocusWindowChanged(QWindow* window) {
    // Activation counts when the window is first shown and whenever the focus comes back
    // from another window of this program (the About box, a message box); coming back
    // from another program does not count (the focus was then on no window of ours).
    // Open lists and menus of the window itself do not count either.
    if (!window || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    if (window == windowHandle() && (!m_activatedOnce || m_lastFocusWindow != window)) {
        m_activatedOnce = true;
        FormActivate();
    }
    m_lastFocusWindow = window;
}

void TMainForm::LoadProgramData() {
    const settings::ProgramSettings settings = settings::LoadProgramSettings(m_settingsPath);
    // The stored "Height" and "Width" are not applied: the window's size is fixed.
    move(settings.left, settings.top);
    m_installation.folder = settings.installFolder;
    ui.edGenarboMap->setText(m_installation.folder);
    if (m_installation.folder == settings::kNone || !QFileInfo(m_installation.folder).isDir())
        ui.edGenarboMap->setText(settings::kNone);
    m_recentPicks = color::RecentPicks::fromText(settings.recentPicks);
    ui.strictReadabilityItem->setChecked(settings.strictReadability);
    ShowRecentPicks();
}

void TMainForm::SaveProgramData() {
    if (!folderKnownOrTell())
        return;
    settings::ProgramSettings settings;
    settings.top = y();
    settings.left = x();
    settings.height = ClientHeight();
    settings.width = ClientWidth();
    settings.installFolder = ui.edGenarboMap->text();
    settings::SaveProgramSettings(m_settingsPath, settings);
}

void TMainForm::Sluitprogramma1Click() {
    close();
}

void TMainForm::Help2Click() {
    // A desktop without a program for the help would otherwise show nothing at all.
    platform::HelpFile::open(m_helpPath, this, [this](bool opened) {
        if (opened)
            return;
        const QFileInfo help(platform::HelpFile::readable(m_helpPath));
        platform::MessageBoxes::information(
            this, QStringLiteral("Geen programma opende de help: die staat in de map %1 en "
                                 "opent in een webbrowser (%2).")
                      .arg(QDir::toNativeSeparators(help.absolutePath()), help.fileName()));
    });
}

void TMainForm::OpenAboutClick() {
    m_aboutBoxForm = new TAboutBoxForm(this);
    // Released also when showing fails; freed once its pending events are handled.
    const auto release = qScopeGuard([this] {
        m_aboutBoxForm->deleteLater();
        m_aboutBoxForm = nullptr;
    });
    m_aboutBoxForm->exec();
}

void TMainForm::UpdateActions() {
    const bool enabled = m_installation.profiles.size() > 1;
    ui.vlkButtonEX1->setEnabled(enabled);
    ui.Bewaarkleureninalleprofielen1->setEnabled(enabled);
    ui.Bewaarkleureninalleprofielen2->setEnabled(enabled);
}

void TMainForm::wireEvents() {
    using platform::Guarded;
    const auto onTrigger = [this](QAction* action, void (TMainForm::*handler)()) {
        connect(action, &QAction::triggered, this,
                Guarded(this, [this, handler] { (this->*handler)(); }));
    };
    onTrigger(ui.act_ResetKleurennaarDefault, &TMainForm::ResetKleuren);
    onTrigger(ui.act_BewaarProfielKleuren, &TMainForm::BewaarKleureninProfiel);
    onTrigger(ui.act_LaadProfielKleuren, &TMainForm::LaadProfielKleuren);
    onTrigger(ui.act_BewaarPaletteKleuren, &TMainForm::SaveColorPalette);
    onTrigger(ui.act_LaadPaletteKleuren, &TMainForm::LoadColorPalette);
    onTrigger(ui.act_BewaarKleureninAlleProfielen, &TMainForm::BewaarKleureninAlleProfielen);
    onTrigger(ui.Sluitprogramma1, &TMainForm::Sluitprogramma1Click);
    onTrigger(ui.Help2, &TMainForm::Help2Click);
    onTrigger(ui.OpenAbout, &TMainForm::OpenAboutClick);

    for (TColorComboBox* box : ui.ColorBoxes) {
        connect(box, &TColorComboBox::OnChange, this, Guarded(this, [this, box] {
                    if (box != m_movingBox) {
                        m_movingBox = box;
                        ++m_boxMoves;
                    }
                    cbColorStandardChange(m_boxMoves);
                }));
        box->installEventFilter(this);
    }
    onTrigger(ui.copytoclipboard1, &TMainForm::CopytoClipboard);
    onTrigger(ui.pastefromclipboard1, &TMainForm::PastefromClipboard);
    onTrigger(ui.CustomColor1, &TMainForm::CustomColor);
    connect(ui.cboxInclLists, &QCheckBox::toggled, this, [this](bool on) {
        platform::RunGuarded(this, [this, on] {
            m_history.record(QStringLiteral("inclusief lijsten"),
                             [this, on] { m_colorScheme.setIncludeLists(on); });
            DoAllColors();
        });
    });
    connect(ui.cboxReferentie, &QCheckBox::toggled, this,
            Guarded(this, [this] { cboxReferentieClick(); }));
    connect(ui.edGenarboMap, &TButtonEdit::ButtonClick, this,
            Guarded(this, [this] { GetGeanrboMap(); }));
    connect(ui.Profielen1, &QMenu::aboutToShow, this, Guarded(this, [this] { FillProfileMenu(); }));
    // One connection for all the profiles, however many the menu holds.
    connect(ui.Profielen1, &QMenu::triggered, this, [this](QAction* item) {
        platform::RunGuarded(this, [this, item] { ProfileMenuClick(item); });
    });
    onTrigger(ui.restoreItem, &TMainForm::ProfielenTerugzetten);
    wireHistory();
    wirePicker();
    wireRecentPicks();
    wireReadability();
}
