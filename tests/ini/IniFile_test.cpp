/*
 * Tests the INI reader and writer against real files in a fresh temporary folder per test. It
 * reads values from fixtures and from built bytes in every line end and encoding, then checks that
 * writes change only the bytes they name, in the file's own encoding and line ends. It also checks
 * that a save never leaves a torn file or stray save files behind. Saves can go through a
 * replaceable writer hook (IniFile::setSaveWriter) that wraps ini::WriteSome to simulate short
 * writes, EINTR, a full disk, a vanishing save file or another program writing meanwhile. Expected
 * bytes are built here by helpers such as utf16le and withColourWrites, apart from the program's
 * encoder.
 */
#include "FailDevice.h"
#include "SaveChecks.h"

#include "ini/IniFile.h"
#include "util/Errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using ini::IniFile;

namespace {

// TINTOREL_FIXTURES is pasted as a string literal in front of "/ini/", so the name given is a file
// in that fixture folder; its raw bytes come back through bytesOf.
QByteArray fixture(const char* name) {
    return bytesOf(QStringLiteral(TINTOREL_FIXTURES "/ini/") + QLatin1String(name));
}

// UTF-16 LE code units, built here independently of the program's own encoder.
QByteArray utf16le(const QString& text) {
    // Each UTF-16 code unit becomes two bytes, low byte first; a character outside the BMP arrives
    // as two surrogate units and so gives four bytes.
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        // Example: 'é' (U+00E9) gives E9 00, and '€' (U+20AC) gives AC 20.
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

// Permission bits as the file holds them (Qt adds the bits of the current user).
QFileDevice::Permissions modeOf(const QString& path) {
    // QFile::permissions also sets the ReadUser/WriteUser/ExeUser bits for the running user;
    // masking them out leaves only the owner, group and other bits. A 0640 file then compares
    // equal to ReadOwner|WriteOwner|ReadGroup.
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16Bom("\xFF\xFE");

// One writeString call in plain C strings; writeAll turns each field into a QString with qs.
struct Write {
    const char* section;
    const char* key;
    const char* value;
};

// Writes are applied in vector order, which matters: new keys land in call order and a later write
// of the same key wins.
void writeAll(IniFile& ini, const std::vector<Write>& writes) {
    for (const Write& w : writes)
        ini.writeString(qs(w.section), qs(w.key), qs(w.value));
}

// The twelve colour keys as the program writes them.
const std::vector<Write> kColourWrites = {
    {"PreferencesScreen", "ColorStandard", "0"},
    {"PreferencesScreen", "ColorAncestors", "7798844"},
    {"PreferencesScreen", "ColorTreeRoot", "255"},
    {"PreferencesScreen", "ColorDescendants", "32768"},
    {"PreferencesScreen", "ColorSelection", "15263976"},
    {"PreferencesScreen", "ColorFrame", "13883868"},
    {"PreferencesScreen", "ColorPrimary", "16777211"},
    {"PreferencesScreen", "ColorSecondary", "15793151"},
    {"PreferencesScreen", "ColorIncludeLists", "0"},
    {"PreferencesReportGraphic", "ColorMale", "13434879"},
    {"PreferencesReportGraphic", "ColorFemale", "16764159"},
    {"PreferencesReportGraphic", "ColorUnknown", "16777215"},
};

// profile.ini as kColourWrites should leave it: only these values change and two keys
// are added; ColorAncestors, ColorDescendants (quoted), ColorMale and ColorFemale
// already hold their values.
QByteArray withColourWrites(QByteArray profile) {
    // Each pair is a whole old line and the line that replaces it; lines that only gain a
    // following line keep their own text and append the new key.
    const std::pair<const char*, const char*> edits[] = {
        {"ColorStandard = $00FFFFFF\r\n", "ColorStandard = 0\r\n"},
        {"colortreeroot=clRed\r\n", "colortreeroot=255\r\n"},
        {"ColorSelection=15263976 ; from the old version\r\n", "ColorSelection=15263976\r\n"},
        {"ColorFrame=\r\n", "ColorFrame=13883868\r\n"},
        {"ColorPrimary=clBtnFace\r\n", "ColorPrimary=16777211\r\n"},
        {"FontSize=8\r\n", "FontSize=8\r\nColorIncludeLists=0\r\n"},
        {"ColorFemale=16764159\r\n", "ColorFemale=16764159\r\nColorUnknown=16777215\r\n"},
    };
    for (const auto& [from, to] : edits) {
        // Each old line must occur exactly once, so a changed fixture is reported here instead of
        // silently producing a wrong expectation.
        EXPECT_EQ(profile.count(from), 1) << from;
        profile.replace(from, to);
    }
    return profile;
}

class IniFileTest : public ::testing::Test {
protected:
    // Every test gets its own recovery folder, so tests can check that no journal is left in it
    // after a save.
    void SetUp() override { ini::SetRecoveryFolder(recovery_.path()); }
    void TearDown() override {
        // An empty writer is installed after each test, so a hook capturing a finished test's
        // locals by reference is never called by a later test.
        IniFile::setSaveWriter({});
        ini::SetRecoveryFolder({});
    }

    QString path(const char* name = "test.ini") const { return dir_.filePath(qs(name)); }
    // WriteOnly truncates an existing file, so put replaces the whole content; it returns the full
    // path for the IniFile under test. The file is closed when QFile goes out of scope.
    QString put(const QByteArray& bytes, const char* name = "test.ini") const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Hidden and system entries are listed too, so a leftover ".test.ini.tintorel-*" save file
    // shows up in the comparisons.
    QStringList folderEntries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
    QTemporaryDir recovery_;
};

// Reading --------------------------------------------------------------------------------

TEST_F(IniFileTest, ReadsThePrivateProfileLayoutInEveryLineEndAndEncoding) {
    struct Case {
        const char* section;
        const char* key;
        // The default passed to readString is a sentinel, so an empty value and a missing key are
        // told apart.
        const char* expected; // nullptr: the default
    };
    // The expectations fix the reader's rules: lookups ignore the case of section and key, a
    // mismatched or lone quote stays in the value, only the first of a duplicate key counts, and a
    // key or section not found yields the default.
    const Case cases[] = {
        {"General", "Name", "plain"},
        {"gEnErAl", "NAME", "plain"},
        {"General", "Spaced", "with blanks inside"},
        {"General", "Empty", ""},
        {"General", "Blank", ""},
        {"General", "Hash", "a#b;c"},
        {"General", "Colour", "red"},
        {"General", "Single", "single"},
        {"General", "Mismatched", "\"open'"},
        {"General", "Lone", "\""},
        {"General", "Inner", "a\" \"b"},
        {"General", "Twice", "first"},
        {"General", "Commented", nullptr},
        {"General", "Indented", nullptr},
        {"General", ";Indented", nullptr},
        {"General", "NoEquals", nullptr},
        {"General", "MIXED", "Case"},
        {"General", "Later", nullptr},
        {"General", "Orphan", nullptr},
        {"", "Orphan", nullptr},
        {"Spaced Section", "Key", "in spaced section"},
        {"Unclosed", "Key", "in unclosed"},
        {"Closed", "Key", "=double equals"},
        {"Missing", "Key", nullptr},
    };
    const QByteArray crlf = fixture("layout.ini");
    // The LF and lone-CR variants are derived from the CRLF fixture by replacing every "\r\n".
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    // "no final line end" chops two bytes, so it relies on the fixture ending in "\r\n"; the
    // UTF-16 variant decodes the fixture as UTF-8 first.
    const std::pair<const char*, QByteArray> variants[] = {
        {"CRLF", crlf},
        {"LF", lf},
        {"lone CR", cr},
        {"no final line end", crlf.chopped(2)},
        {"UTF-8 with BOM", kUtf8Bom + crlf},
        {"UTF-16 LE with BOM", kUtf16Bom + utf16le(QString::fromUtf8(crlf))},
    };
    const QString def = QStringLiteral("<default>");
    for (const auto& [variant, bytes] : variants) {
        // The file is read once per variant and then queried through a const object, so reading
        // needs no mutable state.
        const IniFile ini(put(bytes));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(variant) + " [" + c.section + "] " + c.key);
            EXPECT_EQ(ini.readString(qs(c.section), qs(c.key), def),
                      c.expected ? qs(c.expected) : def);
        }
    }
}

TEST_F(IniFileTest, ReadsIntegersLeniently) {
    struct Case {
        const char* text;
        int expected;
    };
    // -7 is never a parse result among the cases, so any failed parse shows up as exactly this
    // default.
    const int def = -7;
    // Examples: "$FF" and "0x1f" read as hex, "$FFFFFFFF" wraps to -1 in 32 bits, "\"42\"" loses
    // its quotes, while "x10", "12abc", "1.5" and "99999999999" (out of range) all give the
    // default.
    const Case cases[] = {
        {"12", 12},     {"-5", -5},           {"+7", 7},         {"$FF", 255},   {"$ff", 255},
        {"0x1f", 31},   {"0X1F", 31},         {"$FFFFFFFF", -1}, {"\"42\"", 42}, {"x10", def},
        {"X10", def},   {"-x5", def},         {"abc", def},      {"", def},      {"1.5", def},
        {"12abc", def}, {"99999999999", def}, {"0x", def},       {"$", def},     {"clRed", def},
    };
    // All cases go into one section as keys K0, K1 and so on by index, so case i is read back from
    // key "K" + i.
    QByteArray text = "[S]\r\n";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        text += "K" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\r\n";
    const IniFile ini(put(text));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(ini.readInteger(qs("S"), qs("K") + QString::number(i), def), cases[i].expected);
    }
    EXPECT_EQ(ini.readInteger(qs("S"), qs("Missing"), def), def);
}

TEST_F(IniFileTest, ReadsSwitchesAsNonZeroIntegers) {
    // Hex=0x1 reading as true and Word=true as false show that readBool goes through the integer
    // rules: non-zero is true, text that is no integer gives the default.
    const IniFile ini(put("[S]\r\nOne=1\r\nTwo=2\r\nHex=0x1\r\nZero=0\r\nEmpty=\r\nWord=true\r\n"));
    for (const char* key : {"One", "Two", "Hex"})
        EXPECT_TRUE(ini.readBool(qs("S"), qs(key), false)) << key;
    for (const char* key : {"Zero", "Empty", "Word", "Missing"})
        EXPECT_FALSE(ini.readBool(qs("S"), qs(key), false)) << key;
    // A missing key returns the default as given, here true.
    EXPECT_TRUE(ini.readBool(qs("S"), qs("Missing"), true));
}

TEST_F(IniFileTest, ReadsAMissingFileAsEmpty) {
    // A file that does not exist is no error: reads give defaults and the content is empty.
    const IniFile ini(path("absent.ini"));
    EXPECT_EQ(ini.readString(qs("S"), qs("K"), qs("def")), qs("def"));
    EXPECT_TRUE(ini.content().isEmpty());
}

TEST(IniFileDevice, ReadAllFailsWhenTheDeviceFailsBeforeItsEnd) {
    QByteArray bytes = fixture("junk.ini");
    QBuffer buffer(&bytes);
    // n runs from 0 to size + 1: for every n below the size the read must fail as a whole instead
    // of returning the first n bytes; at and beyond the size the full bytes come back.
    for (qint64 n = 0; n <= bytes.size() + 1; ++n) {
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        FailDevice device(buffer, n);
        // Unbuffered keeps QIODevice from reading ahead into its own buffer, so each read of
        // ReadAll reaches the device.
        ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const std::optional<QByteArray> read = ini::ReadAll(device);
        if (n < bytes.size())
            EXPECT_FALSE(read.has_value()) << n;
        else
            EXPECT_EQ(read, bytes) << n;
        // Closing the buffer lets the next iteration open it again at position 0.
        buffer.close();
    }
}

// Writing: the file changes only where the writes say ------------------------------------

TEST_F(IniFileTest, WritesValuesInPlaceAndNewKeysAtTheEndOfTheirSection) {
    struct Case {
        const char* name;
        QByteArray before;
        std::vector<Write> writes;
        QByteArray after;
    };
    // Example from the cases: "B=  " written "2" becomes "B=  2", keeping the blanks after "="; a
    // value "a\r\n[B]\nb" becomes "a  [B] b", each CR or LF turned into a space so no new line or
    // section can appear.
    const Case cases[] = {
        {"only the value changes: spelling, blanks and line end stay",
         "[Sec]\r\n  KeY \t= old value \t\r\n",
         {{"SEC", "key", "new"}},
         "[Sec]\r\n  KeY \t= new \t\r\n"},
        {"quotes, \";\" and \"#\" are part of the old value",
         "[S]\r\nA=\"old\"\r\nB=a;b#c\r\n",
         {{"S", "A", "x"}, {"S", "B", "y"}},
         "[S]\r\nA=x\r\nB=y\r\n"},
        {"empty values",
         "[S]\r\nA=\r\nB=  \r\n",
         {{"S", "A", "1"}, {"S", "B", "2"}},
         "[S]\r\nA=1\r\nB=  2\r\n"},
        {"the first of duplicate keys and sections",
         "[S]\r\nK=1\r\nK=2\r\n[s]\r\nK=3\r\n",
         {{"S", "K", "9"}, {"S", "New", "n"}},
         "[S]\r\nK=9\r\nK=2\r\nNew=n\r\n[s]\r\nK=3\r\n"},
        {"a new key goes above the comments and blank lines that close the section",
         "[A]\r\nx=1\r\nnot a key\r\n; note\r\n\r\n[B]\r\ny=2\r\n",
         {{"A", "z", "3"}},
         "[A]\r\nx=1\r\nz=3\r\nnot a key\r\n; note\r\n\r\n[B]\r\ny=2\r\n"},
        {"a section without keys",
         "[A]\r\n; only a comment\r\n[B]\r\n",
         {{"A", "z", "3"}},
         "[A]\r\nz=3\r\n; only a comment\r\n[B]\r\n"},
        {"a key before the first section is not in it",
         "K=1\r\n[S]\r\n",
         {{"S", "K", "2"}},
         "K=1\r\n[S]\r\nK=2\r\n"},
        {"a new section at the end, no blank line before it",
         "[A]\r\nx=1\r\n",
         {{"B", "y", "2"}},
         "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"new keys in call order, a later write of a key wins",
         "",
         {{"B", "y", "1"}, {"B", "z", "2"}, {"b", "Y", "3"}},
         "[B]\r\ny=3\r\nz=2\r\n"},
        {"no final line end: a new key", "[A]\r\nx=1", {{"A", "z", "3"}}, "[A]\r\nx=1\r\nz=3\r\n"},
        {"no final line end: a new section",
         "[A]\r\nx=1",
         {{"B", "y", "2"}},
         "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"no final line end: a bare header", "[A]", {{"A", "x", "1"}}, "[A]\r\nx=1\r\n"},
        {"no final line end: an existing value", "[A]\r\nx=1", {{"A", "x", "2"}}, "[A]\r\nx=2"},
        {"LF line ends",
         "[A]\nx=1\n",
         {{"A", "z", "3"}, {"B", "y", "2"}},
         "[A]\nx=1\nz=3\n[B]\ny=2\n"},
        {"lone CR line ends",
         "[A]\rx=1\r",
         {{"A", "z", "3"}, {"B", "y", "2"}},
         "[A]\rx=1\rz=3\r[B]\ry=2\r"},
        {"mixed line ends: an added line ends as the line before it",
         "[A]\rx=1\n\n[B]\r\ny=2\r\n",
         {{"A", "z", "3"}, {"B", "w", "4"}},
         "[A]\rx=1\nz=3\n\n[B]\r\ny=2\r\nw=4\r\n"},
        {"mixed line ends: after a last line without one, the file's first",
         "[A]\nx=1\r\ny=2",
         {{"A", "z", "3"}},
         "[A]\nx=1\r\ny=2\nz=3\n"},
        {"a line break in a value cannot make a new line",
         "[A]\r\nx=1\r\n",
         {{"A", "x", "a\r\n[B]\nb"}},
         "[A]\r\nx=a  [B] b\r\n"},
    };
    for (const Case& c : cases) {
        // content() is checked before updateFile and the file after it, so the in-memory result
        // and the saved bytes must both match.
        SCOPED_TRACE(c.name);
        const QString file = put(c.before);
        IniFile ini(file);
        writeAll(ini, c.writes);
        EXPECT_EQ(ini.content(), c.after);
        ini.updateFile();
        EXPECT_EQ(bytesOf(file), c.after);
    }
}

TEST_F(IniFileTest, WritesIntegersAndSwitchesAsDecimalText) {
    const QString file = put("[S]\r\n");
    IniFile ini(file);
    // Integers are written as decimal text with a sign, and switches as 1 and 0.
    ini.writeInteger(qs("S"), qs("I"), -12);
    ini.writeBool(qs("S"), qs("On"), true);
    ini.writeBool(qs("S"), qs("Off"), false);
    ini.updateFile();
    EXPECT_EQ(bytesOf(file), "[S]\r\nI=-12\r\nOn=1\r\nOff=0\r\n");
}

TEST_F(IniFileTest, WritingTheTwelveColoursChangesOnlyTheirValuesInOneWrite) {
    const QString file = put(fixture("profile.ini"));
    int writes = 0;
    // The hook counts write calls and passes the content unchanged to WriteSome; one call means
    // the whole new content, in all its pieces, goes out in a single write.
    IniFile::setSaveWriter([&](ini::WritableFile& file, const ini::ByteSpans& content) {
        ++writes;
        return ini::WriteSome(file, content);
    });
    IniFile ini(file);
    writeAll(ini, kColourWrites);
    ini.updateFile();
    EXPECT_EQ(bytesOf(file), withColourWrites(fixture("profile.ini")));
    EXPECT_EQ(writes, 1);
    // A read after the save, in another case, sees the new value through the same object.
    EXPECT_EQ(ini.readString(qs("preferencesscreen"), qs("COLORTREEROOT"), {}), qs("255"));
}

TEST_F(IniFileTest, WritingTheValuesThatAreThereLeavesTheFileUntouched) {
    const QString file = put(fixture("profile.ini"));
    const QDateTime modified = QFileInfo(file).lastModified();
    int writes = 0;
    // A writer that always fails with EIO would break the save if it were called at all, so the
    // zero count below proves no write was attempted.
    IniFile::setSaveWriter([&](ini::WritableFile&, const ini::ByteSpans&) -> qint64 {
        ++writes;
        errno = EIO;
        return -1;
    });
    IniFile ini(file);
    ini.writeString(qs("PreferencesScreen"), qs("ColorAncestors"), qs("7798844"));
    ini.writeString(qs("PREFERENCESSCREEN"), qs("colorsecondary"), qs("15793151"));
    ini.writeString(qs("PreferencesScreen"), qs("ColorDescendants"), qs("32768"));
    // updateFile returns an empty optional when the writes change no byte, so there is no old and
    // new content to keep.
    EXPECT_FALSE(ini.updateFile()) << "no change to keep in a restore point";
    EXPECT_EQ(bytesOf(file), fixture("profile.ini"));
    // The unchanged modification time shows the file was not even opened for writing.
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
    EXPECT_EQ(writes, 0);
}

TEST_F(IniFileTest, KeepsEachEncodingAndWritesNewValuesInIt) {
    struct Case {
        const char* name;
        QByteArray before;
        QString section;
        // read, write and readBack are decoded text; oldValue and newValue are their bytes in the
        // file's encoding.
        QString read;        // the value of "Naam"
        QString write;       // written to "Naam"; "é" goes to a new key "Nieuw"
        QString readBack;    // what the encoding keeps of it
        QByteArray oldValue; // the bytes of read and write in the file
        QByteArray newValue;
        QByteArray newLine;
    };
    const QString zoe = qs("Zoë Ŝ€");
    const QString omega = qs("Ω ü");
    // For Windows-1252, "Café €" and U+0081 are the bytes "Caf\xE9 \x80\x81", so U+0081 maps back
    // to byte 0x81 and survives a round trip.
    const Case cases[] = {
        {"UTF-8 with BOM", fixture("utf8-bom.ini"), qs("SECTIÓN"), zoe, omega, omega, zoe.toUtf8(),
         omega.toUtf8(), qs("Nieuw=é\r\n").toUtf8()},
        {"UTF-16 LE with BOM", fixture("utf16le-bom.ini"), qs("sectión"), zoe, omega, omega,
         utf16le(zoe), utf16le(omega), utf16le(qs("Nieuw=é\r\n"))},
        {"no BOM, not UTF-8: Windows-1252", fixture("cp1252.ini"), qs("Sectie"), qs("Café €\u0081"),
         qs("Müller €"), qs("Müller €"), "Caf\xE9 \x80\x81", "M\xFCller \x80", "Nieuw=\xE9\r\n"},
        {"no BOM, valid UTF-8", qs("[Sectie]\r\nNaam=Café\r\n").toUtf8(), qs("Sectie"), qs("Café"),
         omega, omega, qs("Café").toUtf8(), omega.toUtf8(), qs("Nieuw=é\r\n").toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = put(c.before);
        IniFile ini(file);
        EXPECT_EQ(ini.readString(c.section, qs("Naam"), {}), c.read);
        ini.writeString(c.section, qs("Naam"), c.write);
        ini.writeString(c.section, qs("Nieuw"), qs("é"));
        ini.updateFile();
        // Expected bytes: the single old value replaced in place and the new key line appended,
        // both in the file's own encoding.
        QByteArray expected = c.before;
        ASSERT_EQ(expected.count(c.oldValue), 1);
        expected.replace(c.oldValue, c.newValue);
        expected += c.newLine;
        EXPECT_EQ(bytesOf(file), expected);
        // A fresh IniFile reads the file again, so the encoding must be detected the same way it
        // was written.
        EXPECT_EQ(IniFile(file).readString(c.section, qs("Naam"), {}), c.readBack);
    }
}

TEST_F(IniFileTest, AValueThatWindows1252CannotHoldTurnsTheFileIntoUtf16WithoutLoss) {
    // cp1252.ini: "[Sectie]", "Naam=Café €" and U+0081, "Andere=1", as Windows-1252 bytes.
    const QString before = qs("[Sectie]\r\nNaam=Café €\u0081\r\nAndere=1\r\n");
    // The folder name holds Cyrillic letters, which Windows-1252 cannot hold, so the whole file,
    // the old lines included, must come back as UTF-16 LE with a byte order mark.
    const QString folder = qs("/home/Жанна/palet/");
    const QString file = put(fixture("cp1252.ini"));
    IniFile ini(file);
    ini.writeString(qs("Sectie"), qs("Andere"), qs("2"));
    ini.writeString(qs("Files"), qs("LOP"), folder);
    ini.updateFile();
    QString after = before;
    after.replace(qs("Andere=1"), qs("Andere=2"));
    after += qs("[Files]\r\nLOP=") + folder + qs("\r\n");
    EXPECT_EQ(bytesOf(file), kUtf16Bom + utf16le(after));
    const IniFile again(file);
    EXPECT_EQ(again.readString(qs("Files"), qs("LOP"), {}), folder);
    EXPECT_EQ(again.readString(qs("Sectie"), qs("Naam"), {}), qs("Café €\u0081"));
}

// Found by fuzzing: U+FEFF at the start of a value was taken for a byte order mark and
// lost when the file was read again.
TEST_F(IniFileTest, AValueBeginningWithUFeffReadsBackFromTheFile) {
    // Both without and with a UTF-8 BOM, U+FEFF inside the value is written as EF BB BF after the
    // "=" and must read back as part of the value; the blanks around it are trimmed on reading.
    for (const QByteArray& before : {QByteArray("[General]\r\n"), kUtf8Bom + "[General]\r\n"}) {
        const QString file = put(before);
        IniFile ini(file);
        ini.writeString(qs("General"), qs("Name"), qs(" \uFEFFy "));
        ini.updateFile();
        EXPECT_EQ(bytesOf(file), before + "Name= \xEF\xBB\xBFy \r\n");
        EXPECT_EQ(IniFile(file).readString(qs("General"), qs("Name"), {}),
                  QString(QChar(0xFEFF)) + u'y');
    }
}

// Found by fuzzing (a fault of the fuzz check, not of the writer): a key added with " x"
// and then written "x" keeps " x", as the second value reads as the first.
TEST_F(IniFileTest, AnAddedKeyWrittenAgainWithTheValueItReadsAsStaysAsAdded) {
    const QString file = put("[S]\r\nK=1\r\n");
    IniFile ini(file);
    // "\r x" is stored as "  x" (CR turned into a space); the second write "x" reads the same as
    // that after trimming, so it changes nothing and the line stays "New=  x".
    ini.writeString(qs("S"), qs("New"), qs("\r x"));
    ini.writeString(qs("S"), qs("New"), qs("x"));
    ini.updateFile();
    EXPECT_EQ(bytesOf(file), "[S]\r\nK=1\r\nNew=  x\r\n");
    EXPECT_EQ(IniFile(file).readString(qs("S"), qs("New"), {}), qs("x"));
}

TEST_F(IniFileTest, CreatesAMissingFileAsUtf8WithCrlf) {
    const QString file = path("new.ini");
    // A file that does not exist is created with each section header followed by its keys in call
    // order, as UTF-8 with CRLF line ends.
    IniFile ini(file);
    ini.writeString(qs("Window"), qs("Top"), qs("35"));
    ini.writeString(qs("options"), qs("cGenarboMap"), qs("/home/zoë/Genarbo"));
    ini.updateFile();
    EXPECT_EQ(bytesOf(file),
              qs("[Window]\r\nTop=35\r\n[options]\r\ncGenarboMap=/home/zoë/Genarbo\r\n").toUtf8());
}

TEST_F(IniFileTest, BadInputIsReadAndKeptByteForByte) {
    const QByteArray junk = fixture("junk.ini");
    const QString file = put(junk);
    IniFile ini(file);
    // A NUL byte and bytes such as 0xFF are read as Latin-1 characters rather than rejected.
    EXPECT_EQ(ini.readString(qs("Data"), qs("Key"), {}), QString::fromLatin1("va\0lue", 6));
    EXPECT_EQ(ini.readString(qs("Data"), qs("ÿÿ"), {}), qs("þ"));
    EXPECT_EQ(ini.readString(qs("Never closed"), qs("Inside"), {}), qs("1"));
    EXPECT_EQ(ini.readString(qs("Never closed"), qs("Last"), {}),
              QString::fromLatin1("no line end\0\xFF", 13));
    ini.writeString(qs("Data"), qs("Key"), qs("new"));
    ini.writeString(qs("Never closed"), qs("Inside"), qs("2"));
    ini.writeString(qs("Never closed"), qs("Added"), qs("1"));
    ini.writeString(qs("New"), qs("K"), qs("v"));
    ini.updateFile();
    // Only the two written values change; the junk around them stays byte for byte.
    QByteArray expected = junk;
    expected.replace(QByteArray("Key=va\0lue", 10), "Key=new");
    expected.replace("Inside=1", "Inside=2");
    // "Added" goes at the end after "\r\n", so "Never closed" is the file's last section and its
    // last line has no line end of its own.
    expected += "\r\nAdded=1\r\n[New]\r\nK=v\r\n";
    EXPECT_EQ(bytesOf(file), expected);
}

TEST_F(IniFileTest, AnOddLastByteOfAUtf16FileStaysLast) {
    // An odd trailing byte cannot be a UTF-16 code unit; the new section is inserted before it so
    // the byte stays last.
    const QByteArray before = kUtf16Bom + utf16le(qs("[A]\r\nx=1\r\n")) + "\x7F";
    const QString file = put(before);
    IniFile ini(file);
    ini.writeString(qs("B"), qs("y"), qs("2"));
    ini.updateFile();
    EXPECT_EQ(bytesOf(file), before.chopped(1) + utf16le(qs("[B]\r\ny=2\r\n")) + "\x7F");
}

TEST_F(IniFileTest, WritesIntoTheMiddleOfAFiveMegabyteFile) {
    // Each setting section has a header and 20 key lines of about 33 bytes, so 7400 of them make a
    // little over 5 MB, as the assert checks.
    auto filler = [](int from, int to) {
        QByteArray bytes;
        for (int s = from; s < to; ++s) {
            bytes += "[Setting" + QByteArray::number(s) + "]\r\n";
            for (int k = 0; k < 20; ++k)
                bytes += "Key" + QByteArray::number(k) + "=some value of setting " +
                         QByteArray::number(s) + "\r\n";
        }
        return bytes;
    };
    const QByteArray head = filler(0, 3700);
    const QByteArray tail = filler(3700, 7400);
    const QByteArray before = head + "[Colours]\r\nColorFrame=1\r\nOther=x\r\n" + tail;
    ASSERT_GT(before.size(), 5'000'000);
    const QString file = put(before);
    IniFile ini(file);
    // Reading the last key of the last section shows the whole file was parsed.
    EXPECT_EQ(ini.readString(qs("Setting7399"), qs("Key19"), {}), qs("some value of setting 7399"));
    ini.writeString(qs("Colours"), qs("ColorFrame"), qs("255"));
    ini.writeString(qs("Colours"), qs("ColorMale"), qs("7"));
    ini.writeString(qs("New"), qs("K"), qs("v"));
    ini.updateFile();
    // ColorMale follows Other, the last key of [Colours], and [New] goes at the very end, while
    // head and tail stay untouched.
    EXPECT_EQ(bytesOf(file), head + "[Colours]\r\nColorFrame=255\r\nOther=x\r\nColorMale=7\r\n" +
                                 tail + "[New]\r\nK=v\r\n");
}

// Writing safely -------------------------------------------------------------------------

TEST_F(IniFileTest, AWriteThatFailsAtAnyByteLeavesTheOldFileWhole) {
    const QByteArray original = fixture("profile.ini");
    const QByteArray updated = withColourWrites(original);
    const QString file = put(original);
    // n is how many bytes the disk takes before it is full, from 0 to the whole new size; only n
    // equal to the size lets the save finish.
    for (qint64 n = 0; n <= updated.size(); ++n) {
        SCOPED_TRACE(n);
        // The disk is full after n bytes: the write that reaches it comes short, the
        // next one fails.
        IniFile::setSaveWriter(
            [left = n](ini::WritableFile& file, const ini::ByteSpans& content) mutable -> qint64 {
                if (left == 0) {
                    errno = ENOSPC;
                    return -1;
                }
                const qint64 wrote = ini::WriteSome(file, content.mid(0, left));
                // A failed call returns -1; qMax keeps that from adding to the bytes left.
                left -= qMax<qint64>(wrote, 0);
                return wrote;
            });
        IniFile ini(file);
        writeAll(ini, kColourWrites);
        // Every short disk must make updateFile throw, leave the original bytes and leave no save
        // file beside test.ini.
        if (n < updated.size()) {
            EXPECT_THROW(ini.updateFile(), EIniFileException);
            ASSERT_EQ(bytesOf(file), original);
            // ASSERT stops the loop at the first bad n, as every later n would start from a
            // damaged file.
            ASSERT_EQ(folderEntries(), QStringList{qs("test.ini")});
        } else {
            ini.updateFile();
            EXPECT_EQ(bytesOf(file), updated);
        }
    }
}

// The new content goes out in pieces: the old bytes between the written values, the values
// and the added lines. Writes that take fewer bytes than they were given, at every place,
// or that a signal interrupts, still put every piece in its place, whether the file is
// replaced or written in place (a file with a second name).
TEST_F(IniFileTest, WritesThatComeShortOrAreInterruptedPutEveryPieceInPlace) {
    struct Case {
        const char* name;
        QByteArray before;
        std::vector<Write> writes;
        QByteArray after;
        // The most bytes a write takes; 0: as many as the system takes.
        std::vector<qsizetype> most = {1, 3, 1000, 0};
    };
    std::vector<Case> cases = {
        {"an empty file gets a section", "", {{"S", "K", "v"}}, "[S]\r\nK=v\r\n"},
        {"the last bytes are a written value", "[S]\r\nK=1", {{"S", "K", "22"}}, "[S]\r\nK=22"},
        {"a value, a key and a section added at the end",
         "[S]\r\nK=1\r\n",
         {{"S", "K", "2"}, {"S", "N", "3"}, {"T", "X", "4"}},
         "[S]\r\nK=2\r\nN=3\r\n[T]\r\nX=4\r\n"},
        {"UTF-16 after its mark, with an odd last byte",
         kUtf16Bom + utf16le(qs("[A]\r\nx=1\r\n")) + "\x7F",
         {{"A", "x", "22"}, {"B", "y", "2"}},
         kUtf16Bom + utf16le(qs("[A]\r\nx=22\r\n[B]\r\ny=2\r\n")) + "\x7F"},
        {"the twelve colours in a profile", fixture("profile.ini"), kColourWrites,
         withColourWrites(fixture("profile.ini"))},
    };
    // More pieces than one write call may take (IOV_MAX, 1024 here).
    std::deque<QByteArray> sections;
    // This case only runs with limits 1000 and 0.
    Case many{"1100 sections with a value written in each", {}, {}, {}, {1000, 0}};
    for (int s = 0; s < 1100; ++s) {
        sections.push_back("S" + QByteArray::number(s));
        many.before += "[" + sections.back() + "]\r\nK=0\r\n";
        many.after += "[" + sections.back() + "]\r\nK=1\r\n";
        // A deque never moves its elements on push_back, so the constData() pointers kept in
        // many.writes stay valid; a vector could reallocate and leave them dangling.
        many.writes.push_back({sections.back().constData(), "K", "1"});
    }
    cases.push_back(many);

    for (const Case& c : cases) {
        for (const qsizetype most : c.most) {
            for (const bool inPlace : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", at most " + std::to_string(most) +
                             (inPlace ? ", in place" : ", replaced"));
                const QString file = put(c.before);
                if (inPlace) {
                    ASSERT_EQ(link(qPrintable(file), qPrintable(path("second name.ini"))), 0);
                }
                // interrupted flips on every call, so the first call and every second one fail
                // with EINTR; the save must retry them without losing or repeating bytes.
                bool interrupted = false;
                IniFile::setSaveWriter(
                    [&](ini::WritableFile& file, const ini::ByteSpans& content) -> qint64 {
                        interrupted = !interrupted;
                        if (interrupted) {
                            errno = EINTR;
                            return -1;
                        }
                        // mid(0, most) gives the writer at most most bytes of the pieces, forcing
                        // short writes at every offset; most 0 passes them whole.
                        return ini::WriteSome(file, most ? content.mid(0, most) : content);
                    });
                IniFile ini(file);
                writeAll(ini, c.writes);
                ini.updateFile();
                EXPECT_EQ(bytesOf(file), c.after);
                // No journal is left in the recovery folder after a save that succeeds.
                EXPECT_TRUE(QDir(recovery_.path()).isEmpty());
                // Removing both names brings the next case back to a file with a single name.
                QFile::remove(file);
                QFile::remove(path("second name.ini"));
            }
        }
    }
}

TEST_F(IniFileTest, ASaveThatCannotBeRenamedLeavesTheOldFileWholeAndIsNotWrittenDirectly) {
    const QByteArray original = fixture("profile.ini");
    const QString file = put(original);
    const QDir folder(dir_.path());
    // After writing, the hook deletes the hidden save file, so the rename that should replace
    // test.ini fails.
    IniFile::setSaveWriter([&folder](ini::WritableFile& file, const ini::ByteSpans& content) {
        const qint64 written = ini::WriteSome(file, content);
        // The save file vanishes before it replaces the old one: the rename fails.
        for (const QString& save :
             folder.entryList({qs(".test.ini.tintorel-*")}, QDir::Files | QDir::Hidden))
            QFile::remove(folder.filePath(save));
        return written;
    });
    IniFile ini(file);
    writeAll(ini, kColourWrites);
    // The save must fail rather than fall back to writing the new content straight into test.ini.
    expectUnableToWrite(ini, file);
    EXPECT_EQ(bytesOf(file), original);
    EXPECT_EQ(folderEntries(), QStringList{qs("test.ini")});
}

TEST_F(IniFileTest, AReadOnlyFileFailsAndStaysAsItIs) {
    struct Case {
        const char* name;
        std::vector<Write> writes;
        bool fails;
    };
    // Even a write of the value already there fails on a read-only file, while no write at all
    // lets updateFile pass.
    const Case cases[] = {
        {"a changed value", {{"PreferencesScreen", "ColorFrame", "1"}}, true},
        {"the value that is there", {{"PreferencesScreen", "ColorAncestors", "7798844"}}, true},
        {"no write", {}, false},
    };
    const QByteArray original = fixture("profile.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = put(original);
        // Owner and group may only read, so neither writing in place nor keeping the mode of a new
        // file is possible for the owner.
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
        ASSERT_TRUE(QFile::setPermissions(file, readOnly));
        IniFile ini(file);
        writeAll(ini, c.writes);
        if (c.fails) {
            expectUnableToWrite(ini, file);
        } else {
            ini.updateFile();
        }
        EXPECT_EQ(bytesOf(file), original);
        EXPECT_EQ(modeOf(file), readOnly);
        QFile::setPermissions(file, readOnly | QFileDevice::WriteOwner);
        QFile::remove(file);
    }
}

TEST_F(IniFileTest, AMissingFolderFails) {
    // The file's folder does not exist; the save fails and the folder is not created.
    const QString file = dir_.filePath(qs("absent/test.ini"));
    IniFile ini(file);
    ini.writeString(qs("S"), qs("K"), qs("V"));
    expectUnableToWrite(ini, file);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(qs("absent"))));
}

TEST_F(IniFileTest, KeepsPermissionBits) {
    // Each mode must survive the save, whether the file is replaced or written in place.
    for (const auto mode : {QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                            QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ReadGroup | QFileDevice::ReadOther,
                            QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ReadGroup | QFileDevice::WriteGroup}) {
        const QString file = put("[S]\r\nK=1\r\n");
        ASSERT_TRUE(QFile::setPermissions(file, mode));
        IniFile ini(file);
        ini.writeString(qs("S"), qs("K"), qs("2"));
        ini.updateFile();
        EXPECT_EQ(bytesOf(file), "[S]\r\nK=2\r\n");
        EXPECT_EQ(modeOf(file), mode);
        QFile::remove(file);
    }
}

TEST_F(IniFileTest, WritesThroughASymbolicLink) {
    const QString target = put("[S]\r\nK=1\r\n", "target.ini");
    const QString link = path("link.ini");
    // The link target is relative, resolved against the link's own folder.
    ASSERT_TRUE(QFile::link(qs("target.ini"), link));
    IniFile ini(link);
    ini.writeString(qs("S"), qs("K"), qs("2"));
    ini.updateFile();
    // The link stays a link to the same target and only the target's bytes change.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(bytesOf(target), "[S]\r\nK=2\r\n");
}

TEST_F(IniFileTest, WritesInPlaceWhereTheFolderRefusesNewFiles) {
    const QString file = put("[S]\r\nK=a long value that gets shorter\r\nOther=1\r\n");
    // ImmutableFolder sets up a folder that refuses new files, so no save file can be made beside
    // test.ini and the save must go in place.
    const ImmutableFolder folder(dir_.path());
    if (!folder.made())
        GTEST_SKIP() << "no way here to make a folder refuse new files";
    IniFile ini(file);
    ini.writeString(qs("S"), qs("K"), qs("2"));
    ini.updateFile();
    // The shorter value shrinks the file, and Other=1 moves up with no stale bytes after it.
    EXPECT_EQ(bytesOf(file), "[S]\r\nK=2\r\nOther=1\r\n");
    EXPECT_EQ(folderEntries(), QStringList{qs("test.ini")});
    EXPECT_TRUE(QDir(recovery_.path()).isEmpty()) << "the copy of the old content is removed";
}

TEST_F(IniFileTest, ReappliesTheWritesWhenAnotherProgramChangedTheFileMeanwhile) {
    const QByteArray original = fixture("profile.ini");
    QByteArray theirs = original;
    theirs.replace("Language=NL", "Language=EN");
    theirs += "[Other]\r\nAdded=1\r\n";
    const QString file = put(original);
    int writes = 0;
    // On its first call the hook overwrites the file with theirs, as another program saving
    // meanwhile; the save then applies the writes again to theirs, which takes a second call.
    IniFile::setSaveWriter([&](ini::WritableFile& file, const ini::ByteSpans& content) {
        if (++writes == 1)
            put(theirs); // the other program saves while we write
        return ini::WriteSome(file, content);
    });
    IniFile ini(file);
    writeAll(ini, kColourWrites);
    const std::optional<ini::FileChange> change = ini.updateFile();
    EXPECT_EQ(bytesOf(file), withColourWrites(theirs));
    EXPECT_EQ(writes, 2);
    // What the save replaced is the other program's content, not what was first read.
    ASSERT_TRUE(change);
    // The change reports what the save actually replaced: the other program's content, not what
    // was first read.
    EXPECT_EQ(change->oldContent.joined(), theirs);
    EXPECT_EQ(change->newContent.joined(), withColourWrites(theirs));
}

TEST_F(IniFileTest, ASecondSaveDoesNotApplyTheFirstSavesWritesAgain) {
    const QString file = put("[S]\r\nA=1\r\nB=1\r\n");
    IniFile ini(file);
    ini.writeString(qs("S"), qs("A"), qs("2"));
    const std::optional<ini::FileChange> first = ini.updateFile();
    // Between the saves another program sets A to 3; the second save must apply only its own write
    // to B and not A=2 again.
    put("[S]\r\nA=3\r\nB=1\r\n"); // another program changes A meanwhile
    ini.writeString(qs("S"), qs("B"), qs("2"));
    const std::optional<ini::FileChange> second = ini.updateFile();
    EXPECT_EQ(bytesOf(file), "[S]\r\nA=3\r\nB=2\r\n");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->oldContent.joined(), "[S]\r\nA=1\r\nB=1\r\n");
    EXPECT_EQ(first->newContent.joined(), "[S]\r\nA=2\r\nB=1\r\n");
    EXPECT_EQ(second->oldContent.joined(), "[S]\r\nA=3\r\nB=1\r\n");
    EXPECT_EQ(second->newContent.joined(), "[S]\r\nA=3\r\nB=2\r\n");
}

} // namespace
