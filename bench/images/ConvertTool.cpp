// Runs one conversion exactly as the converter screen does, without the screen:
//   images_convert_tool bmp2jpg IN.bmp OUT.jpg
//   images_convert_tool jpg2bmp IN.jpg OUT.bmp
#include <cstdio>
#include <cstring>
#include <exception>

#include "images/core/JpegCodec.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s bmp2jpg|jpg2bmp IN OUT\n", argv[0]);
        return 2;
    }
    try {
        if (std::strcmp(argv[1], "bmp2jpg") == 0) {
            auto jpeg = images::ConvertBmpToJpeg(platform::ReadWholeFile(argv[2]));
            if (!jpeg) {
                std::fprintf(stderr, "%s\n", jpeg.Error().Text().c_str());
                return 1;
            }
            platform::WriteFileAtomically(argv[3], *jpeg);
        } else {
            auto bmp = images::DecodeJpegToBmp(platform::ReadWholeFile(argv[2]));
            if (!bmp) {
                std::fprintf(stderr, "%s\n", bmp.Error().Text().c_str());
                return 1;
            }
            platform::WriteFileAtomically(argv[3], *bmp);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
