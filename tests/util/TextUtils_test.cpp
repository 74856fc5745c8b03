#include "util/TextUtils.h"

#include <gtest/gtest.h>

namespace {

struct SliceCase {
    const char* text;
    int start; // 0 for LeftStr/RightStr
    int n;
    const char* left;
    const char* right;
    const char* mid;
};

TEST(TextUtils, LeftRightMidSlices) {
    const SliceCase cases[] = {
        {"3C0077", 3, 2, "3C", "77", "00"},
        {"abc", 1, 5, "abc", "abc", "abc"},
        {"abc", 3, 2, "ab", "bc", "c"},
        {"abc", 4, 2, "ab", "bc", ""},
        {"", 1, 2, "", "", ""},
        {"abc", 1, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeftStr(text, c.n), QString::fromLatin1(c.left));
        EXPECT_EQ(RightStr(text, c.n), QString::fromLatin1(c.right));
        EXPECT_EQ(MidStr(text, c.start, c.n), QString::fromLatin1(c.mid));
    }
}

TEST(TextUtils, ReplaceAllScansOnceWithoutOverlap) {
    struct {
        const char *text, *find, *repl, *expected;
    } cases[] = {
        {"a b c", " ", "%20", "a%20b%20c"},
        {"a  b", " ", "%20", "a%20%20b"},
        {"aaa", "aa", "x", "xa"},
        {"abc", "", "x", "abc"},
        {"ab", "a", "aa", "aab"}, // the replacement is never searched again
        {"none", "z", "y", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAll(QString::fromLatin1(c.text), QString::fromLatin1(c.find),
                             QString::fromLatin1(c.repl)),
                  QString::fromLatin1(c.expected))
            << c.text;
    }
}

} // namespace
