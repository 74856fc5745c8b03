#include "util/PathUtils.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* t) {
    return QString::fromLatin1(t);
}

TEST(PathUtils, FileBaseNameDropsFolderAndLastExtension) {
    EXPECT_EQ(FileBaseName(s("/opt/genarbo/Standaard.ini")), s("Standaard"));
    EXPECT_EQ(FileBaseName(s("/opt/genarbo/my.inifile.ini")), s("my.inifile"));
    EXPECT_EQ(FileBaseName(s("/opt/my.dir/noext")), s("noext"));
    EXPECT_EQ(FileBaseName(s("herfst.palt")), s("herfst"));
    EXPECT_EQ(FileBaseName(s("")), s(""));
}

TEST(PathUtils, TrailingSeparators) {
    EXPECT_EQ(StripTrailingSlashes(s("/opt/genarbo///")), s("/opt/genarbo"));
    EXPECT_EQ(IncludeTrailingSlash(s("/opt/genarbo")), s("/opt/genarbo/"));
    EXPECT_EQ(IncludeTrailingSlash(s("/opt/genarbo//")), s("/opt/genarbo/"));
    EXPECT_EQ(IncludeTrailingSlash(s("/")), s("/"));
    EXPECT_EQ(IncludeTrailingSlash(s("")), s(""));
}

} // namespace
