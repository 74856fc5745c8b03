#pragma once

#include <QString>

// Text helpers with the semantics the program's algorithms are written in.

// The first n characters, or the whole text when it is not longer than n.
QString LeftStr(const QString& text, int n);
// The last n characters, or the whole text when it is not longer than n.
QString RightStr(const QString& text, int n);
// n characters from the 1-based position start; fewer where the text ends sooner,
// empty when start lies beyond the end.
QString MidStr(const QString& text, int start, int n);
// Every occurrence of find replaced, scanning left to right; the replacement is never
// searched again. An empty find returns the text unchanged.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);
