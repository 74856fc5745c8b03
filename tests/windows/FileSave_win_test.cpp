// The safe save on Windows (run under Wine): what a save leaves on disk, byte for byte, with
// Windows' own file calls, for the cases that take different paths through it.

#include "ini/FileSave.h"
#include "ini/IniFile.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

namespace {

const QByteArray kProfile = "; Genarbo\r\n[PreferencesScreen]\r\nColorText=0\r\nOwn=kept  as is\r\n"
                            "\r\n[Other]\r\nKey = value ; not a comment\r\n";
const QByteArray kSaved = "; Genarbo\r\n[PreferencesScreen]\r\nColorText=255\r\nOwn=kept  as is\r\n"
                          "\r\n[Other]\r\nKey = value ; not a comment\r\n";

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

BY_HANDLE_FILE_INFORMATION infoOf(const QString& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    const HANDLE file = ::CreateFileW(native(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    return info;
}

qint64 fileIndex(const QString& path) {
    const BY_HANDLE_FILE_INFORMATION info = infoOf(path);
    return (qint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// Writes the colour key the way the program does.
void saveColour(const QString& path) {
    ini::IniFile ini(path, ini::IfMissing::Refuse);
    ini.writeString(QStringLiteral("PreferencesScreen"), QStringLiteral("ColorText"),
                    QStringLiteral("255"));
    ini.updateFile();
}

class WindowsSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("profiles")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("recovery")));
        ini::SetQuietTime(std::chrono::milliseconds(0));
        ini::SetRecoveryFolder(recovery());
        put(profile(), kProfile);
    }
    void TearDown() override {
        ini::IniFile::setSaveWriter({});
        ::SetFileAttributesW(native(profile()).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    QString folder() const { return dir_.filePath(QStringLiteral("profiles")); }
    QString recovery() const { return dir_.filePath(QStringLiteral("recovery")); }
    QString profile() const { return folder() + QStringLiteral("/Genarbo.ini"); }

    QTemporaryDir dir_;
};

TEST_F(WindowsSave, ReplacesTheFileWholeAndKeepsItsAttributes) {
    ASSERT_TRUE(::SetFileAttributesW(native(profile()).c_str(),
                                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    saveColour(profile());
    EXPECT_EQ(bytesOf(profile()), kSaved);
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("Genarbo.ini")}); // nothing beside it
    EXPECT_TRUE(infoOf(profile()).dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(entries(recovery()).isEmpty());
}

TEST_F(WindowsSave, RefusedSavesLeaveEverythingAsItWas) {
    // A read-only profile is reported and never replaced behind its back.
    ASSERT_TRUE(::SetFileAttributesW(native(profile()).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ini::MayBeWritten(profile()));
    try {
        saveColour(profile());
        ADD_FAILURE() << "saved a read-only profile";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + profile());
    }
    EXPECT_EQ(bytesOf(profile()), kProfile);
    ASSERT_TRUE(::SetFileAttributesW(native(profile()).c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(ini::MayBeWritten(profile()));

    // A profile that vanished after it was read is not made anew.
    ini::IniFile gone(profile(), ini::IfMissing::Refuse);
    gone.writeString(QStringLiteral("PreferencesScreen"), QStringLiteral("ColorText"),
                     QStringLiteral("255"));
    ASSERT_TRUE(QFile::remove(profile()));
    EXPECT_THROW(gone.updateFile(), EIniFileException);
    EXPECT_FALSE(QFile::exists(profile()));
    EXPECT_EQ(entries(folder()), QStringList());
}

TEST_F(WindowsSave, AWriteThatFailsPartWayLeavesTheOldBytes) {
    const QString link = folder() + QStringLiteral("/Link.ini");
    ASSERT_TRUE(::CreateHardLinkW(native(link).c_str(), native(profile()).c_str(), nullptr));
    const QString other = folder() + QStringLiteral("/Alone.ini");
    put(other, kProfile);
    // Half the content, then a full disk.
    static int calls;
    ini::IniFile::setSaveWriter(
        [](ini::WritableFile& file, const ini::ByteSpans& content) -> qint64 {
            if (calls++ % 2)
                return -1;
            return ini::WriteSome(file, content.mid(0, content.size() / 2));
        });
    // Replaced (a file of one name) and written in place (hard links): neither keeps a
    // part of the new content.
    for (const QString& path : {other, profile()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(saveColour(path), EIniFileException);
        EXPECT_EQ(bytesOf(path), kProfile);
    }
    EXPECT_EQ(bytesOf(link), kProfile);
    EXPECT_EQ(entries(folder()),
              (QStringList{QStringLiteral("Alone.ini"), QStringLiteral("Genarbo.ini"),
                           QStringLiteral("Link.ini")}));
    EXPECT_TRUE(entries(recovery()).isEmpty());
}

TEST_F(WindowsSave, AHardLinkedProfileIsWrittenInPlaceAndKeepsItsNames) {
    const QString link = folder() + QStringLiteral("/Link.ini");
    ASSERT_TRUE(::CreateHardLinkW(native(link).c_str(), native(profile()).c_str(), nullptr));
    const qint64 index = fileIndex(profile());
    saveColour(profile());
    EXPECT_EQ(bytesOf(profile()), kSaved);
    EXPECT_EQ(bytesOf(link), kSaved);
    EXPECT_EQ(fileIndex(profile()), index);
    EXPECT_EQ(infoOf(profile()).nNumberOfLinks, DWORD(2));
    EXPECT_TRUE(entries(recovery()).isEmpty()); // the journal goes once the write is whole
}

TEST_F(WindowsSave, AnInPlaceSaveCutShortIsUndoneAtTheNextStart) {
    const QString link = folder() + QStringLiteral("/Link.ini");
    ASSERT_TRUE(::CreateHardLinkW(native(link).c_str(), native(profile()).c_str(), nullptr));
    // The process ends half-way through the write: what it leaves is a mix.
    struct Killed {};
    ini::IniFile::setSaveWriter(
        [](ini::WritableFile& file, const ini::ByteSpans& content) -> qint64 {
            ini::WriteSome(file, content.mid(0, 40));
            throw Killed();
        });
    EXPECT_THROW(saveColour(profile()), Killed);
    ini::IniFile::setSaveWriter({});
    ASSERT_NE(bytesOf(profile()), kProfile);
    ASSERT_EQ(entries(recovery()).size(), 1);

    const std::vector<ini::InterruptedSave> found = ini::RecoverInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, ini::InterruptedSave::Kind::Restored);
    EXPECT_EQ(QDir::cleanPath(found[0].path), QDir::cleanPath(profile()));
    EXPECT_EQ(bytesOf(profile()), kProfile);
    EXPECT_EQ(bytesOf(link), kProfile);
    EXPECT_TRUE(entries(recovery()).isEmpty());
}

TEST_F(WindowsSave, AProfileWrittenAfterItWasReadKeepsTheOtherWritersContent) {
    ini::IniFile ini(profile(), ini::IfMissing::Refuse);
    ini.writeString(QStringLiteral("PreferencesScreen"), QStringLiteral("ColorText"),
                    QStringLiteral("255"));
    // Genarbo writes a setting of its own between the read and the save.
    ASSERT_TRUE(::WritePrivateProfileStringW(L"Other", L"Genarbo", L"wrote this",
                                             native(profile()).c_str()));
    ini.updateFile();
    wchar_t value[64];
    ::GetPrivateProfileStringW(L"Other", L"Genarbo", L"", value, 64, native(profile()).c_str());
    EXPECT_EQ(QString::fromWCharArray(value), QStringLiteral("wrote this"));
    ::GetPrivateProfileStringW(L"PreferencesScreen", L"ColorText", L"", value, 64,
                               native(profile()).c_str());
    EXPECT_EQ(QString::fromWCharArray(value), QStringLiteral("255"));
}

TEST_F(WindowsSave, AReadWaitsUntilAnotherProgramsWriteIsQuiet) {
    // Another program truncates the profile and writes it anew in two steps; it is never
    // kept from writing, and the half it wrote first is not taken for the file.
    ini::SetQuietTime(std::chrono::milliseconds(300));
    const HANDLE writer =
        ::CreateFileW(native(profile()).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD wrote = 0;
    ASSERT_TRUE(::WriteFile(writer, kSaved.constData(), 20, &wrote, nullptr));
    std::thread slow([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        DWORD wrote = 0;
        ::WriteFile(writer, kSaved.constData() + 20, DWORD(kSaved.size() - 20), &wrote, nullptr);
        ::CloseHandle(writer);
    });
    const ini::FileRead read = ini::ReadFileBytes(profile());
    slow.join();
    EXPECT_TRUE(read.whole);
    EXPECT_EQ(read.bytes, kSaved);
}

TEST_F(WindowsSave, LeftoversAreRemovedUnlessAFileIsHeld) {
    const QString leftover = folder() + QStringLiteral("/.Genarbo.ini.tintorel-abcdEFGH");
    put(leftover, "half");
    {
        ini::AppendOnlyFile held(folder(), ".Other.ini.tintorel-", QByteArray());
        ASSERT_TRUE(held.append(ini::ByteSpans(QByteArray("step\n"))));
        EXPECT_FALSE(ini::RemoveUnlessHeld(held.path()));
        const std::vector<ini::InterruptedSave> removed = ini::RemoveLeftoverSaveFiles(folder());
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].copy, leftover);
        EXPECT_EQ(entries(folder()).size(), 2);
        EXPECT_EQ(bytesOf(held.path()), "step\n");
    }
    EXPECT_EQ(ini::RemoveLeftoverSaveFiles(folder()).size(), 1u);
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("Genarbo.ini")});
}

} // namespace
