#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QListWidget>

namespace platform {

class DirectoryListBox;

// A drive and the folder it leads to.
struct Drive {
    std::string Label;   // shown in the chooser
    std::string Folder;  // the drive's root folder
};

// The drive chooser: a drop-down list of drives. Choosing one shows its root in the folder
// list it is tied to.
class DriveComboBox : public QComboBox {
public:
    DriveComboBox(QWidget* parent, const std::string& name, int left, int top, int width);
    void SetDrives(const std::vector<Drive>& drives);
    const std::vector<Drive>& Drives() const { return drives_; }
    void SetDirList(DirectoryListBox* list) { dirList_ = list; }
    // The drive whose root holds `folder` (the longest match); the chooser shows it, and the
    // tied folder list takes that drive as its root.
    void ShowDriveOf(const std::string& folder);
    int DriveIndex() const { return currentIndex(); }
    void SetDriveIndex(int index);

private:
    std::vector<Drive> drives_;
    DirectoryListBox* dirList_ = nullptr;
};

// The folder list: the current folder's ancestors from the drive root down, the current
// folder open, then its subfolders. A double click (or Enter) opens the folder under it.
class DirectoryListBox : public QListWidget {
public:
    DirectoryListBox(QWidget* parent, const std::string& name, int left, int top, int width, int height);
    // The drive root the list climbs no higher than.
    void SetRoot(const std::string& root, const std::string& label);
    std::string Directory() const { return directory_; }
    // Opens a folder; one that does not exist opens the root instead.
    void SetDirectory(const std::string& folder);
    // The folders the list shows, top to bottom, as full paths.
    const std::vector<std::string>& Paths() const { return paths_; }
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    std::string root_ = "/";
    std::string rootLabel_ = "/";
    std::string directory_ = "/";
    std::vector<std::string> paths_;
};

}  // namespace platform
