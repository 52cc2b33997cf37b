/*
 * Builds paths into the image fixture folder and reads whole files as bytes; a file that cannot be
 * opened yields an empty vector.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/Corpus.h"

inline std::string Fixture(const std::string& name) {
    return std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/images/" + name;
}

inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
