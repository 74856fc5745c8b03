#include "profiles/ProfileColorFile.h"

#include "util/Errors.h"

namespace profiles {

namespace {
const QString kScreen = QStringLiteral("PreferencesScreen");
const QString kIncludeLists = QStringLiteral("ColorIncludeLists");
const QString kMissingColor = QStringLiteral("clWhite");

QString Section(int slot) {
    return QLatin1String(color::kColorSlots[slot].section);
}
QString Key(int slot) {
    return QLatin1String(color::kColorSlots[slot].key);
}
} // namespace

ProfileColors ReadProfileColors(const QString& path) {
    const ini::IniFile ini(path);
    // Asked first: a file that is there but cannot be opened (a loop of links) is not
    // seen as there either.
    if (!ini.readWhole())
        throw EIniFileException::unreadable(path);
    if (!ini.exists())
        throw EIniFileException::missing(path);
    ProfileColors colors;
    for (int slot = 0; slot < color::kSlotCount; ++slot)
        colors.texts[slot] = ini.readString(Section(slot), Key(slot), kMissingColor);
    colors.includeLists = ini.readBool(kScreen, kIncludeLists, false);
    return colors;
}

void WriteProfileColors(const QString& path, const ProfileColors& colors,
                        ini::IniFile::Missing missing, ini::RestorePointWriter* restorePoint) {
    ini::IniFile ini(path, missing);
    // The content each write replaces goes into the restore point before the file is touched.
    const auto save = [&] {
        if (restorePoint)
            ini.updateFile([&](const ini::FileChange& change) { restorePoint->add(path, change); });
        else
            ini.updateFile();
    };
    const auto writeSlot = [&](int slot) {
        ini.writeString(Section(slot), Key(slot), color::ColorNumberText(colors.texts[slot]));
    };
    try {
        for (int slot = 0; slot < color::kScreenSlots; ++slot)
            writeSlot(slot);
        ini.writeString(kScreen, kIncludeLists,
                        colors.includeLists ? QStringLiteral("1") : QStringLiteral("0"));
        for (int slot = color::kScreenSlots; slot < color::kSlotCount; ++slot)
            writeSlot(slot);
    } catch (const EConvertError&) {
        // The keys before the one that failed are written; the rest keep their values.
        save();
        throw;
    }
    save();
}

} // namespace profiles
