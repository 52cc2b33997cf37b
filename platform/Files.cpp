/*
 * Calls the io functions and turns their failure results into thrown Errors that carry the path's
 * message, so callers have no result to test.
 */
#include "platform/Files.h"

#include "io/AtomicFile.h"
#include "io/FileTexts.h"
#include "io/RegularFile.h"
#include "platform/Error.h"

namespace platform {

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (!io::WriteFileAtomically(path, bytes)) throw Error(io::CannotCreateFileText(path));
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    auto bytes = io::ReadRegularFile(path);
    if (!bytes) throw Error(io::CannotOpenFileText(path));
    return std::move(bytes.Value());
}

}  // namespace platform
