// Runs one conversion as the converter screen does, without the screen (its message boxes):
//   images_convert_tool bmp2jpg IN.bmp OUT.jpg
//   images_convert_tool jpg2bmp IN.jpg OUT.bmp
#include <cstdio>
#include <cstring>
#include <exception>

#include "images/core/JpegCodec.h"
#include "platform/Files.h"
#include "platform/RegularFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s bmp2jpg|jpg2bmp IN OUT\n", argv[0]);
        return 2;
    }
    try {
        auto source = platform::RegularFileSource::Open(argv[2]);
        if (!source) {
            std::fprintf(stderr, "%s\n", platform::CannotOpenFileText(argv[2]).c_str());
            return 1;
        }
        platform::AtomicFile file(argv[3]);
        auto done = std::strcmp(argv[1], "bmp2jpg") == 0 ? images::ConvertBmpToJpeg(*source.Value(), file)
                                                         : images::DecodeJpegToBmp(*source.Value(), file);
        if (!done) {
            std::fprintf(stderr, "%s\n", done.Error().Text().c_str());
            return 1;
        }
        file.Commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
