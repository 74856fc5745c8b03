#include "profiles/SavePreparation.h"

#include <QDir>

namespace profiles {

std::vector<ini::InterruptedSave> RecoverSaves(const QString& settingsFolder) {
    ini::SetRecoveryFolder(settingsFolder);
    return ini::RecoverInterruptedSaves();
}

std::vector<ini::InterruptedSave> CleanGenarboFolder(const QString& genarboFolder) {
    return ini::RemoveLeftoverSaveFiles(genarboFolder);
}

QString InterruptedSaveText(const ini::InterruptedSave& save) {
    using Kind = ini::InterruptedSave::Kind;
    const QString file = QDir::toNativeSeparators(save.path);
    const QString copy = QDir::toNativeSeparators(save.copy);
    QString message;
    switch (save.kind) {
    case Kind::Restored:
        message = QStringLiteral("Het bewaren in %1 is onderbroken; het bestand is "
                                 "teruggezet zoals het was.")
                      .arg(file);
        break;
    case Kind::ChangedSince:
        message = QStringLiteral("Het bewaren in %1 is onderbroken en het bestand is "
                                 "daarna gewijzigd; de oude inhoud staat in %2.")
                      .arg(file, copy);
        break;
    case Kind::Unreadable:
        message = QStringLiteral("Een bewaren is onderbroken, maar de kopie van de oude "
                                 "inhoud kan niet gelezen worden; ze blijft bewaard in %1.")
                      .arg(copy);
        break;
    case Kind::SaveFileRemoved:
        message = QStringLiteral("Het bewaren in %1 is onderbroken; het onvolledige "
                                 "bestand %2 is opgeruimd. %1 zelf is niet gewijzigd.")
                      .arg(file, copy);
        break;
    }
    return message;
}

} // namespace profiles
