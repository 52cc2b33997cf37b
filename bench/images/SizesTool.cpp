// Measures every file named on the command line (or one a line on stdin with "-") as the size
// screen and the command line do (MeasureNamedFile), and prints how long that took and how
// many were determined.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "images/core/ImageNames.h"
#include "images/core/NamedFileSize.h"

int main(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "-") {
            for (std::string line; std::getline(std::cin, line);) files.push_back(line);
        } else {
            files.push_back(argv[i]);
        }
    }
    const auto start = std::chrono::steady_clock::now();
    int determined = 0;
    unsigned long checksum = 0;
    for (const std::string& path : files) {
        images::ImageSize size;
        const auto ext = images::SizeScreenExtension(path);
        const images::SizeReader reader = ext ? images::ReaderForExtension(*ext) : images::SizeReader::None;
        if (reader != images::SizeReader::None)
            if (auto r = images::MeasureNamedFile(reader, path)) size = *r;
        if (size.Width && size.Height) ++determined;
        checksum += size.Width + size.Height;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu files, %d determined, checksum %lu, %.6f s\n", files.size(), determined, checksum, seconds);
    return 0;
}
