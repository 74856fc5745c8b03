#pragma once

#include "app/ColorScheme.h"
#include "app/mainform_ui.h"

#include <QMainWindow>
#include <QStringList>

class QWindow;

// The main window: owns the window's state, every control and the wiring. Its handlers
// keep the names of the program's commands; each lives in the folder of its subject.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the layout, wires the controls and runs FormCreate.
    explicit TMainForm(QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TMainForm() override;

    MainFormUi ui;

    // The window's state, one set for the whole run.
    QString SettingsPath;
    QString HelpPath;
    QString InstallFolder;
    QString ProfileName;
    QString ProfilePath;
    QStringList ProfileList;
    ColorSchemeTexts ColorScheme;
    bool FolderKnown = false;
    bool Creating = true;
    bool Modified = false;

    // Start-up, lifecycle and settings.
    void FormCreate();
    void FormDestroy();
    void FormActivate();
    void LoadProgramData();
    void SaveProgramData();
    void Sluitprogramma1Click();
    void Help2Click();
    void UpdateActions();

    // Colour scheme.
    void GetDefaultColors();
    void ResetKleuren();
    void ShowModified(bool modified);

    // Live preview.
    void DoAllColors();
    void cbColorStandardChange();
    void cboxReferentieClick();

    // Profile colour file.
    void GetColorsFromFile(const QString& fn);
    void WriteColorsToFile(const QString& fn);

    // Installation folder and profiles.
    void GetGeanrboMap();
    QString GetGenarboProfile() const;
    void MaakProfielMenu();
    void ProfileMenuClick(QAction* item);
    void ShowProfile();

    // Profile commands.
    void LaadProfielKleuren();
    void BewaarKleureninProfiel();
    void BewaarKleureninAlleProfielen();

    // Palette files.
    void SaveColorPalette();
    void LoadColorPalette();

protected:
    bool event(QEvent* e) override;

private:
    void wireEvents();
    void onFocusWindowChanged(QWindow* window);

    QWindow* lastFocusWindow_ = nullptr;
    bool activatedOnce_ = false;
};
