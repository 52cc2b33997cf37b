// Measures every file named on the command line (or one a line on stdin with "-") with the
// readers the size screen uses, and prints how long that took and how many were determined.
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "images/core/HeaderReaders.h"
#include "images/core/ImageNames.h"
#include "platform/Picture.h"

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
        try {
            const auto ext = images::SizeScreenExtension(path);
            switch (ext ? images::ReaderForExtension(*ext) : images::SizeReader::None) {
            case images::SizeReader::Jpeg: if (auto r = images::GetJpegSize(path)) size = *r; break;
            case images::SizeReader::Gif: size = images::GetGifSize(path); break;
            case images::SizeReader::Png: if (auto r = images::GetPngSize(path)) size = *r; break;
            case images::SizeReader::Picture: {
                auto p = platform::LoadPictureSize(path);
                size = {static_cast<std::uint16_t>(p.width), static_cast<std::uint16_t>(p.height)};
                break;
            }
            case images::SizeReader::None: break;
            }
        } catch (const std::exception&) {
        }
        if (size.width && size.height) ++determined;
        checksum += size.width + size.height;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu files, %d determined, checksum %lu, %.6f s\n", files.size(), determined, checksum, seconds);
    return 0;
}
