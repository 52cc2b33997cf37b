/*
 * Copies a saver's GLib buffer into a vector and frees it, and starts libvips with its lesser log
 * messages silenced.
 */
#include "images/vips/VipsImage.h"

namespace images {

std::optional<std::vector<std::uint8_t>> TakeSaved(int status, void* buffer, std::size_t length) {
    if (status != 0 || !buffer) {
        vips_error_clear();
        // Null is fine for g_free, so both kinds of failure can share this path.
        g_free(buffer);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(buffer),
                                    static_cast<const std::uint8_t*>(buffer) + length);
    g_free(buffer);
    return bytes;
}

bool StartVips(const char* argv0) {
    if (VIPS_INIT(argv0) != 0) return false;
    // Critical and error levels are not in the mask, so this empty handler does not swallow them.
    g_log_set_handler(
        "VIPS", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    return true;
}

}  // namespace images
