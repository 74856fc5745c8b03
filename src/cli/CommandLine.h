#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace cli {

// The program's command line: the window's start, and the commands for the people who look
// after many profiles, which run without a display (over ssh, with no X server):
//   --toepassen PALET [--map MAP] [--profiel NAAM.ini ... | --alle-profielen]
//   --controleer [PALET | [--map MAP] [--profiel NAAM.ini ... | --alle-profielen]]
//   --herstelpunten [--map MAP]         --terugzetten N [--map MAP]
// each with an English name for scripts, and --json for output that a script reads.

// Our options, and Qt's own that QApplication takes off the command line (as "-platform
// xcb"): known, so that they are not refused before it can.
void DescribeOptions(QCommandLineParser& parser);

// Whether the parsed command line asks for a command rather than the window.
bool AsksForCommand(const QCommandLineParser& parser);

// Exit codes: every profile or pair fine, some not, or a wrong use (nothing done).
enum ExitCode { kAllDone = 0, kSomeNotDone = 1, kWrongUse = 2 };

// Runs the command the parsed command line asks for, its lines on `out` and what went
// wrong on `err`; returns its exit code.
int RunCommand(const QCommandLineParser& parser, QTextStream& out, QTextStream& err);

} // namespace cli
