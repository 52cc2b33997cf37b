#pragma once

// The public conformance suites are read in place: from ../shared/corpus beside the repository
// (built in), or from the folder TINTMILL_CORPUS_DIR names when the test runs. A clone without
// them skips the tests that need them instead of failing on files it cannot have.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

inline std::string CorpusDir() {
    const char* dir = std::getenv("TINTMILL_CORPUS_DIR");
    return dir && *dir ? std::string(dir) : std::string(TINTMILL_CORPUS_DIR);
}

inline std::string Corpus(const std::string& path) { return CorpusDir() + "/" + path; }

inline bool HaveCorpus() { return std::filesystem::is_directory(CorpusDir()); }

// Ends the test as skipped, with the folder it looked for, when the suites are absent. Put it
// before the first read of the corpus: what the test checked up to there still counts.
#define SKIP_WITHOUT_CORPUS()                                                                                          \
    if (HaveCorpus()) {                                                                                                \
    } else                                                                                                             \
        GTEST_SKIP() << "the conformance corpus is absent: no folder " << CorpusDir()                                  \
                     << " (set TINTMILL_CORPUS_DIR to where it is)"
