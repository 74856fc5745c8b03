#pragma once

#include "profiles/GenarboInstallation.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <stdexcept>

namespace cli {

// A use of the command line that makes no sense: said in Dutch, nothing done.
struct WrongUse : std::runtime_error {
    explicit WrongUse(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Where a command's lines go: text for people, or one JSON object a line for scripts.
class Output {
public:
    Output(QTextStream& out, QTextStream& err, bool json) : m_out(out), m_err(err), m_json(json) {}
    // A line for people, or the object for scripts.
    void line(const QString& text, const QJsonObject& object);
    // A line for people only (a summary), never in JSON output.
    void summary(const QString& text);
    void warning(const QString& text);

private:
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_json;
};

// What a command works on.
struct Request {
    QString settingsFolder;
    profiles::GenarboInstallation installation;
    QStringList profileNames; // --profiel
    bool allProfiles = false; // --alle-profielen
    bool strict = false;      // --streng
    // The profiles named, all, or the current one; throws WrongUse where there are none.
    QStringList profiles() const;
};

int ApplyPalette(const Request& request, const QString& palette, Output& output);
int CheckReadability(const Request& request, const QString& palette, Output& output);
int ListRestorePoints(const Request& request, Output& output);
int RestorePoint(const Request& request, const QString& number, Output& output);

} // namespace cli
