#pragma once

#include <QString>

#include <exception>

// Base of the program's exceptions: a user command that fails throws one of these, and
// the application's error box shows its message.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is no number or colour: "''%s'' is not a valid integer value".
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError invalidInteger(const QString& text) {
        return EConvertError(QStringLiteral("''%1'' is not a valid integer value").arg(text));
    }
};

// An INI file that could not be written: "Unable to write to %s"; or one that is not
// read at all, as it cannot be a settings file.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
    static EIniFileException unableToWrite(const QString& path) {
        return EIniFileException(QStringLiteral("Unable to write to %1").arg(path));
    }
    static EIniFileException notARegularFile(const QString& path) {
        return EIniFileException(
            QStringLiteral("Kan %1 niet lezen: het is geen gewoon bestand").arg(path));
    }
    static EIniFileException missing(const QString& path) {
        return EIniFileException(
            QStringLiteral("Kan %1 niet lezen: het bestand bestaat niet").arg(path));
    }
    static EIniFileException unreadable(const QString& path) {
        return EIniFileException(
            QStringLiteral("Kan %1 niet lezen: het bestand is niet toegankelijk").arg(path));
    }
    // A save into a file that is no longer there; nothing is created in its place.
    static EIniFileException vanished(const QString& path) {
        return EIniFileException(QStringLiteral("%1 bestaat niet meer").arg(path));
    }
    // Another program keeps writing the file, or holds a lock on it; said on reading and
    // on saving alike.
    static EIniFileException busy(const QString& path) {
        return EIniFileException(
            QStringLiteral("%1 wordt door een ander programma geschreven; probeer het straks "
                           "opnieuw")
                .arg(path));
    }
    // Another program wrote the file during the save, and its content was put back.
    static EIniFileException changedMeanwhile(const QString& path) {
        return EIniFileException(
            QStringLiteral("Genarbo heeft %1 intussen gewijzigd; de kleuren zijn niet bewaard")
                .arg(path));
    }
    static EIniFileException restorePointUnusable(const QString& path) {
        return EIniFileException(
            QStringLiteral("Herstelpunt %1 is onleesbaar of beschadigd; er is niets teruggezet")
                .arg(path));
    }
    // A point made for the profiles of another Genarbo folder than the one chosen.
    static EIniFileException restorePointOfOtherFolder(const QString& path, const QString& folder) {
        return EIniFileException(QStringLiteral("Herstelpunt %1 hoort bij de map %2; kies die map "
                                                "als map van Genarbo om het terug te zetten. Er "
                                                "is niets teruggezet")
                                     .arg(path, folder));
    }
    // A restore that would not fit on the disk of `folder`: it is not begun.
    static EIniFileException noRoomToRestore(const QString& folder, qint64 neededKb,
                                             qint64 freeKb) {
        return EIniFileException(QStringLiteral("Te weinig ruimte op de schijf van %1 om terug te "
                                                "zetten (nodig %2 kB, vrij %3 kB); er is niets "
                                                "teruggezet")
                                     .arg(folder)
                                     .arg(neededKb)
                                     .arg(freeKb));
    }
    static EIniFileException tooLarge(const QString& path, qint64 limitMegabytes) {
        return EIniFileException(QStringLiteral("Kan %1 niet lezen: het is groter dan %2 MB")
                                     .arg(path)
                                     .arg(limitMegabytes));
    }
};

// A file whose old content could not be kept in a restore point in `folder`, and which was
// therefore not saved.
class ENotInRestorePoint : public EIniFileException {
public:
    ENotInRestorePoint(const QString& path, const QString& folder)
        : EIniFileException(
              QStringLiteral("%1 is niet bewaard: de oude inhoud kon niet in een herstelpunt in "
                             "%2 worden bewaard")
                  .arg(path, folder)) {}
};
