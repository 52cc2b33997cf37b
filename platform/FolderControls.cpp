/*
 * Lets the user pick a folder by choosing a drive and walking its tree. Both lists keep a vector
 * beside their rows, so a row number is enough to find the drive or full path behind it. Choosing
 * a drive by hand sets the tied list's root and opens it, while SetDriveIndex changes the root
 * without refilling the rows, so a SetDirectory call has to follow before they match. Folder
 * changes end in SetDirectory, which corrects the path, rebuilds the rows and reports through
 * OnChange.
 */
#include "platform/FolderControls.h"

#include <algorithm>
#include <filesystem>

#include <QKeyEvent>

#include "platform/Controls.h"
#include "platform/Error.h"
#include "io/FolderListing.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A folder path without "." and ".." parts or a trailing separator (the root stays "/").
std::string Normal(const std::string& path) {
    // Works on the text alone, without resolving links: "/a/b/../c/" becomes "/a/c/", and the loop
    // then leaves "/a/c".
    std::string s = fs::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s.empty() ? "/" : s;
}

bool Inside(const std::string& folder, const std::string& root) {
    if (root == "/") return !folder.empty() && folder[0] == '/';
    // Both paths must come from Normal. The separator test keeps "/mnt/ab" out of "/mnt/a", which
    // a bare prefix match would let in.
    return folder == root ||
           (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 && folder[root.size()] == '/');
}

}  // namespace

DriveComboBox::DriveComboBox(QWidget* parent, const std::string& name, int left, int top, int width)
    : QComboBox(parent) {
    PlaceControl(this, name, left, top, width, 22);
    connect(this, &QComboBox::activated, this, [this](int index) {
        Invoke(this, [this, index] {
            if (!dirList_ || index < 0 || index >= static_cast<int>(drives_.size())) return;
            // The root goes first, because SetDirectory replaces a folder outside the current root
            // with that root.
            dirList_->SetRoot(drives_[static_cast<std::size_t>(index)].Folder,
                              drives_[static_cast<std::size_t>(index)].Label);
            dirList_->SetDirectory(drives_[static_cast<std::size_t>(index)].Folder);
        });
    });
}

void DriveComboBox::SetDrives(const std::vector<Drive>& drives) {
    drives_ = drives;
    clear();
    for (const Drive& d : drives_) addItem(QString::fromStdString(d.Label));
}

void DriveComboBox::SetDriveIndex(int index) {
    if (index < 0 || index >= static_cast<int>(drives_.size())) return;
    setCurrentIndex(index);
    if (dirList_)
        dirList_->SetRoot(drives_[static_cast<std::size_t>(index)].Folder,
                          drives_[static_cast<std::size_t>(index)].Label);
}

void DriveComboBox::ShowDriveOf(const std::string& folder) {
    const std::string f = Normal(folder);
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        const std::string root = Normal(drives_[i].Folder);
        // With roots "/" and "/mnt/usb", the folder "/mnt/usb/x" lies in both, and the second wins
        // with length 8 over 1. Equal roots keep the earlier drive.
        if (Inside(f, root) && (best < 0 || root.size() > bestLength)) {
            best = static_cast<int>(i);
            bestLength = root.size();
        }
    }
    if (best >= 0) SetDriveIndex(best);
}

DirectoryListBox::DirectoryListBox(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QListWidget(parent) {
    PlaceControl(this, name, left, top, width, height);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = this->row(item);
        if (row >= 0 && row < static_cast<int>(paths_.size())) {
            const std::string target = paths_[static_cast<std::size_t>(row)];
            Invoke(this, [this, target] { SetDirectory(target); });
        }
    });
}

void DirectoryListBox::SetRoot(const std::string& root, const std::string& label) {
    root_ = Normal(root);
    rootLabel_ = label;
}

void DirectoryListBox::SetDirectory(const std::string& folder) {
    std::error_code ec;
    std::string f = Normal(folder);
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreadable path also falls back to the root.
    if (!fs::is_directory(f, ec) || !Inside(f, root_)) f = root_;
    directory_ = f;
    Fill();
    if (OnChange) OnChange();
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0 &&
        currentRow() < static_cast<int>(paths_.size())) {
        const std::string target = paths_[static_cast<std::size_t>(currentRow())];
        Invoke(this, [this, target] { SetDirectory(target); });
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryListBox::Fill() {
    clear();
    paths_.clear();
    // The list shows only the last part of each name: the whole path is the tooltip.
    SetHint(this, directory_);
    // The chain from the root down to the current folder.
    std::vector<std::string> chain;
    // Ends because SetDirectory keeps directory_ at or below root_: root "/mnt/usb" and folder
    // "/mnt/usb/a/b" give b, a, usb, reversed below.
    for (std::string p = directory_;; p = Normal(fs::path(p).parent_path().string())) {
        chain.push_back(p);
        if (p == root_ || p == "/") break;
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    for (const std::string& p : chain) {
        const std::string name = depth == 0 ? rootLabel_ : fs::path(p).filename().string();
        addItem(QString::fromStdString(std::string(2 * depth, ' ') + name));
        paths_.push_back(p);
        ++depth;
    }
    // Must run before subfolders are appended, while the last row is still the open folder.
    setCurrentRow(static_cast<int>(paths_.size()) - 1);
    std::vector<std::string> subfolders;
    for (const io::FolderEntry& e : io::ListFolder(directory_))
        if (e.Directory && !e.Hidden) subfolders.push_back(e.Name);
    // Byte order, so "Zoo" sorts before "abc".
    std::sort(subfolders.begin(), subfolders.end());
    for (const std::string& name : subfolders) {
        addItem(QString::fromStdString(std::string(2 * depth, ' ') + name));
        // Pushed in step with addItem, since the click and key handlers index paths_ by row.
        paths_.push_back(io::JoinPath(directory_, name));
    }
}

}  // namespace platform
