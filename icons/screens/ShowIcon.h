#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/FolderControls.h"
#include "platform/Form.h"
#include "platform/ImageList.h"
#include "platform/ListBox.h"
#include "platform/Panel.h"
#include "platform/StringGrid.h"

// The icon screen: the icons of a program file, library or icon file in a one-row grid,
// copied as a picture, turned into a bevelled button image, or saved as an icon file.
class Tfo8Icons : public platform::Form {
public:
    Tfo8Icons();

    platform::Button* bu8Find;
    platform::PictureButton* bb8List;
    platform::PictureButton* bb8Directory;
    platform::PictureButton* bb8copy;
    platform::PictureButton* bb8CopyToFile;
    platform::StringGrid* sg8Icons32;
    platform::Edit* ed8FileName;
    platform::Panel* pa8Options;
    platform::PictureButton* bb8GetColour;
    platform::PictureButton* bb8Border;
    platform::PictureButton* bb8BevelWidth;
    platform::PictureButton* bb8InnerBevel;
    platform::PictureButton* bb8OuterBevel;
    platform::PictureButton* bb8ClipboardButton;
    platform::PictureButton* bb8FileButton;
    platform::Panel* pa8IconButton;
    platform::ListBox* lb8Border;
    platform::ListBox* lb8Size;
    platform::ListBox* lb8Bevels;
    platform::Button* bu8MainMenu;
    platform::Button* bu8MakeButton;
    platform::Button* bu8quit;
    platform::ListBox* lb8FileList;
    platform::DriveComboBox* dc8Drive;
    platform::DirectoryListBox* dl8Folders;
    platform::Button* bu8Search;
    platform::Button* bu8Cancel;
    platform::ListBox* lb8Found;
    platform::ImageList il8Icons{32, 32};
    // The open dialog's file name: preset by the system list and the search, else the last file.
    std::string od8FileName;

    void GetIcons();
    // Lists the icons of one file, chosen in the dialog or dropped on the screen.
    void ListIcons(const std::string& path);
    // Before another file's icons are listed: no search, grid, name, choice or buttons.
    void ClearForAnotherFile();
    void ClearSearch();
    void clearimage();
    void ClearMenues();
    void clearbuttons();
    void paintpanel();
    std::unique_ptr<platform::Bitmap> MakeBitmapImage();

    void bu8FindClick();
    void bb8ListClick();
    void lb8FileListClick();
    void bb8DirectoryClick();
    void bu8SearchClick();
    void lb8FoundClick();
    void bu8CancelClick();
    void sg8Icons32DrawCell(platform::Canvas& canvas, int col, int row, const base::Rect& rect);
    void sg8Icons32Enter();
    void sg8Icons32Exit();
    void bb8copyClick();
    void bu8MainMenuClick();
    void bu8quitClick();
    void bu8MakeButtonClick();
    void pa8IconButtonClick();
    void bb8BorderClick();
    void bb8BevelWidthClick();
    void bb8InnerBevelClick();
    void bb8OuterBevelClick();
    void lb8SizeClick();
    void lb8BorderClick();
    void lb8BevelsClick();
    void bb8GetColourClick();
    void bb8ClipboardButtonClick();
    void bb8FileButtonClick();
    void bb8CopyToFileClick();

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormClose() override;
    void FormDropFiles(const std::vector<std::string>& files) override;
};

extern Tfo8Icons* fo8Icons;

namespace ShowIcon {

extern int IconCount;
extern int ChosenIcon;
extern bool IconChosen;
extern bool GridPainted;
extern bool FileListShown;
extern std::string DrivePrefix;
extern bool ButtonMode;
extern bool ColourRequested;

// A path as the open dialog is given it: a drive-letter path goes through the Wine prefix.
std::string NativePath(const std::string& path);

}  // namespace ShowIcon
