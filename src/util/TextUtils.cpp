#include "util/TextUtils.h"

QString LeftStr(const QString& text, int n) {
    return n <= 0 ? QString() : text.left(n);
}

QString RightStr(const QString& text, int n) {
    return n <= 0 ? QString() : text.right(n);
}

QString MidStr(const QString& text, int start, int n) {
    if (n <= 0 || start > text.size())
        return QString();
    if (start < 1) {
        n -= 1 - start;
        start = 1;
    }
    return n <= 0 ? QString() : text.mid(start - 1, n);
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, from); at >= 0; at = text.indexOf(find, from)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}
