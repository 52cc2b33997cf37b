/*
 * Checks two string helpers for file dialogs: one splits a bar-separated filter into Qt's filter
 * strings, the other appends a default extension to a path.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Dialogs.h"

namespace {

TEST(DialogFilters, ToolkitFiltersBecomeQtFiltersWithThePatternsShownOnce) {
    struct Row {
        const char* filter;
        std::vector<std::string> expected;
    };
    // Patterns come from the part after the bar, hence jpeg before jpg in the second row. Brackets
    // that hold no patterns, as in "Programs (exe, dll)", stay in the name.
    const Row rows[] = {
        {"Bitmap (*.bmp)|*.bmp", {"Bitmap (*.bmp)"}},
        {"JPEG,GIF,PNG (*.jpg;*.jpeg;*.gif;*.png)|*.jpeg;*.jpg;*.gif;*.png",
         {"JPEG,GIF,PNG (*.jpeg *.jpg *.gif *.png)"}},
        {"Icon files|*.ico|All files (*.*)|*.*", {"Icon files (*.ico)", "All files (*.*)"}},
        {"Programs (exe, dll)|*.exe;*.dll", {"Programs (exe, dll) (*.exe *.dll)"}},
        {"", {}},
    };
    for (const Row& r : rows) EXPECT_EQ(platform::QtFilters(r.filter), r.expected) << r.filter;
}

TEST(DialogFilters, DefaultExtensionOnlyForANameWithout) {
    EXPECT_EQ(platform::WithDefaultExt("/tmp/a", "bmp"), "/tmp/a.bmp");
    EXPECT_EQ(platform::WithDefaultExt("/tmp/a.jpg", "bmp"), "/tmp/a.jpg");
    // The dot in my.dir belongs to the folder, so the name still gets its extension.
    EXPECT_EQ(platform::WithDefaultExt("/tmp/my.dir/a", "bmp"), "/tmp/my.dir/a.bmp");
    EXPECT_EQ(platform::WithDefaultExt("/tmp/a", ""), "/tmp/a");
}

}  // namespace
