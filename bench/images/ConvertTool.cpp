// Runs one conversion as the converter screen does, without the screen (its message boxes):
//   images_convert_tool bmp2jpg IN.bmp OUT.jpg
//   images_convert_tool jpg2bmp IN.jpg OUT.bmp
#include <cstdio>
#include <cstring>
#include <exception>

#include "images/core/JpegCodec.h"
#include "io/FileStreams.h"
#include "io/FileTexts.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s bmp2jpg|jpg2bmp IN OUT\n", argv[0]);
        return 2;
    }
    // The input is opened before the output is created, so an input that cannot be opened ends the
    // run with no output begun.
    auto source = io::FileSource::Open(argv[2]);
    if (!source) {
        std::fprintf(stderr, "%s\n", io::CannotOpenFileText(argv[2]).c_str());
        return 1;
    }
    auto file = io::AtomicFileSink::Create(argv[3]);
    if (!file) {
        std::fprintf(stderr, "%s\n", io::CannotCreateFileText(argv[3]).c_str());
        return 1;
    }
    // Both conversions take the same source and sink and give a result of the same kind, so one
    // check of done covers either direction.
    auto done = std::strcmp(argv[1], "bmp2jpg") == 0 ? images::ConvertBmpToJpeg(*source.Value(), *file.Value())
                                                     : images::DecodeJpegToBmp(*source.Value(), *file.Value());
    if (!done) {
        std::fprintf(stderr, "%s\n", done.Error().Text().c_str());
        return 1;
    }
    // Commit comes last and is reached only after a successful conversion; its own failure also
    // ends with exit code 1.
    if (!file.Value()->Commit()) {
        std::fprintf(stderr, "%s\n", io::CannotCreateFileText(argv[3]).c_str());
        return 1;
    }
    return 0;
}
