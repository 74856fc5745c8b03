// Genarbo found under Wine: at a first start Tintorel offers the folders of the user's
// Wine prefixes that hold Genarbo's program file.

#include "app/MainForm.h"

#include "platform/ChoiceDialog.h"
#include "platform/ErrorBox.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QThread>

#include <memory>

void TMainForm::LookForGenarboUnderWine() {
    if (m_installation.known || m_wineSearch)
        return;
    // On a thread of its own, so that the window goes on painting and taking input.
    auto found = std::make_shared<std::vector<profiles::WineGenarbo>>();
    m_wineSearch = QThread::create([found] { *found = profiles::FindGenarboUnderWine(); });
    m_wineSearch->setObjectName(QStringLiteral("wineSearch"));
    m_wineSearch->setParent(this);
    // Without arguments: the signal's private tag is no value to pass on.
    connect(m_wineSearch, &QThread::finished, this, [this, found] {
        platform::RunGuarded(this, [this, found] { OfferGenarboFolders(*found); });
    });
    m_wineSearch->start();
}

void TMainForm::OfferGenarboFolders(const std::vector<profiles::WineGenarbo>& found) {
    // The user may have chosen a folder while the search ran.
    if (found.empty() || m_installation.known)
        return;
    // Declined or not, "..." then starts where Genarbo was seen.
    platform::FileDialogs::setStartFolder(found.front().driveC);
    std::size_t chosen = 0;
    if (found.size() == 1) {
        if (!platform::MessageBoxes::question(
                this, QStringLiteral("Genarbo gevonden in %1; deze map gebruiken?")
                          .arg(found.front().folder)))
            return;
    } else {
        QStringList folders;
        for (const profiles::WineGenarbo& genarbo : found)
            folders.append(genarbo.folder);
        const std::optional<int> choice = platform::ChoiceDialog::choose(
            this, QStringLiteral("Genarbo gevonden in meer dan één map; welke map gebruiken?"),
            folders);
        if (!choice)
            return;
        chosen = std::size_t(*choice);
    }
    useGenarboFolder(found.at(chosen).folder);
    LaadProfielKleuren();
}
