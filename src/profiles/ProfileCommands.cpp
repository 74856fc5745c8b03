// Loading the colours from the current profile and saving them into profiles.

#include "app/mainform_unit.h"

#include "platform/MessageBoxes.h"
#include "profiles/FindFiles.h"
#include "util/PathUtils.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QThread>

void TMainForm::LaadProfielKleuren() {
    GetColorsFromFile(ProfilePath);
    DoAllColors();
    ShowModified(false);
}

void TMainForm::BewaarKleureninProfiel() {
    // Without a current profile there is no file to save into, and none is made.
    if (FolderKnown && ProfileName == kNone) {
        platform::MessageBoxes::information(
            this, QStringLiteral("er is geen actueel profiel; kies een profiel in menu Profielen"));
        return;
    }
    WriteColorsToFile(ProfilePath);
    ShowModified(false);
}

void TMainForm::BewaarKleureninAlleProfielen() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const qsizetype count = ProfileList.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString& profile = ProfileList.at(i);
        if (IsGenarboProgramFile(profile))
            continue;
        WriteColorsToFile(profile);
        // A pause after every file written, the last one too.
        QThread::msleep(500);
    }
    ShowModified(false);
}
