// One folder search, as the icon screen runs it, printing the result list: icon_search FOLDER
// [--make-fixture-folder FIXTURES] makes the folder of 500 PE files first.
#include <cstdio>
#include <cstring>

#include "IconFolder.h"
#include "icons/core/IconSearch.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: icon_search FOLDER [--make-fixture-folder FIXTURES]\n");
        return 2;
    }
    if (argc == 4 && std::strcmp(argv[2], "--make-fixture-folder") == 0) {
        iconbench::MakePeFolder(argv[3], argv[1]);
        return 0;
    }
    for (const auto& f : icons::FindIconFiles(argv[1])) std::printf("%s\n", icons::FoundEntry(f.Count, f.Name).c_str());
    return 0;
}
