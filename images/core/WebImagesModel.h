#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace images {

// What the web images screen keeps between its handlers. The screen owns one; tests read it.
struct WebImagesModel {
    // The images chosen or dropped, in order, each once.
    std::vector<std::string> Images;
    // The <picture> markup of the sets the last Make wrote.
    std::string Markup;
    // A Make is running, and how far it has come.
    bool Running = false;
    int FilesDone = 0;
    int FilesTotal = 0;
};

// Adds the paths not yet among `images`, in order.
void AddImages(std::vector<std::string>& images, const std::vector<std::string>& paths);

// The words after the program for `srcset`, from what the screen holds: an empty folder writes
// beside the first image. Each value is passed as typed; the program says what is wrong with it.
std::vector<std::string> SrcsetArguments(const std::vector<std::string>& images, const std::string& widths,
                                         const std::string& formats, const std::string& sizes,
                                         const std::string& folder);

// A progress line of srcset --progress ("tintmill: srcset: 3 of 12 files"): files done and in all.
std::optional<std::pair<int, int>> ParseSetProgress(std::string_view line);

// The message a failed run's standard error gives: its lines of "tintmill: ...", without the
// prefix and without the usage hint.
std::string SetFailureText(const std::string& errors);

}  // namespace images
