// Genarbo's installation folder, its current profile and the menu of all profiles.

#include "app/mainform_unit.h"

#include "controls/ExButtonEdit.h"
#include "controls/PngImageList.h"
#include "platform/ErrorBox.h"
#include "platform/FileDialogs.h"
#include "platform/IniFile.h"
#include "profiles/FindFiles.h"
#include "util/PathUtils.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

namespace {

// Whether a profile name from the program file stays inside the installation folder.
bool StaysInside(const QString& folder, const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    const QDir dir(folder);
    const QString relative = dir.relativeFilePath(dir.absoluteFilePath(name));
    return relative != QLatin1String(".") && relative != QLatin1String("..") &&
           !relative.startsWith(QLatin1String("../"));
}
} // namespace

void TMainForm::GetGeanrboMap() {
    const QString initial = InstallFolder != kNone ? InstallFolder : QString();
    const auto chosen = platform::FileDialogs::chooseFolder(this, browseTitle_, initial);
    if (!chosen)
        return;
    browseTitle_ = QStringLiteral("Selecteer de map waarin Genarbo is geinstalleerd");
    ui.edGenarboMap->setText(*chosen);
    InstallFolder = *chosen;
    ui.edGenarboMap->setToolTip(*chosen);
    ProfileName = GetGenarboProfile();
    ProfilePath = InstallFolder + QDir::separator() + ProfileName;
    ShowProfile();
    FolderKnown = true;
    MaakProfielMenu();
}

QString TMainForm::GetGenarboProfile() const {
    const QString folder = IncludeTrailingSlash(InstallFolder);
    const platform::IniFile program(FindFileNoCase(folder, kGenarboProgramFile));
    const QString name =
        program.readString(QStringLiteral("Profile"), QStringLiteral("Ini"), kNone);
    // The program file names a file of the installation folder; a name that leads out of
    // it is not followed.
    if (name == kNone || !StaysInside(folder, name))
        return kNone;
    // Genarbo names its files without regard to case.
    return QDir(folder).relativeFilePath(FindFileNoCase(folder, name));
}

void TMainForm::MaakProfielMenu() {
    ProfileList.clear();
    if (InstallFolder != kNone)
        FindFiles(ProfileList, InstallFolder, QStringLiteral("*.ini"));
    FillProfileMenu();
}

void TMainForm::FillProfileMenu() {
    ui.Profielen1->clear(); // deletes the items, which the menu owns
    for (int i = 0; i < ProfileList.size(); ++i) {
        if (IsGenarboProgramFile(ProfileList.at(i)))
            continue;
        auto* item =
            new QAction(ui.PngImageList1->icon(0), FileBaseName(ProfileList.at(i)), ui.Profielen1);
        item->setData(i); // the item's Tag: its file's index in ProfileList
        connect(item, &QAction::triggered, this, [this, item] {
            platform::RunGuarded(this, [this, item] { ProfileMenuClick(item); });
        });
        ui.Profielen1->addAction(item);
    }
    UpdateActions();
}

void TMainForm::ProfileMenuClick(QAction* item) {
    if (Creating)
        return;
    ProfilePath = ProfileList.at(item->data().toInt());
    ProfileName = QFileInfo(ProfilePath).fileName();
    ShowProfile();
    GetColorsFromFile(ProfilePath);
    DoAllColors();
}

void TMainForm::ShowProfile() {
    ui.StatusPanels[1]->setText(QStringLiteral("profiel: ") + FileBaseName(ProfileName));
}
