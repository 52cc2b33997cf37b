/*
 * Runs the program's colour, font, file, folder and message dialogs through one replaceable
 * Dialogs object, which is built from Qt widgets when nothing else has been installed. Each dialog
 * is modal: it is built on the stack, run with exec(), and its outcome turned into plain std
 * types, with a cancelled one leaving the caller's values as they were. The file and folder
 * dialogs share a map of last folders, read before a dialog opens and written only after a choice.
 * Filter strings hold description and pattern fields in turn, split by bars, and they shape both
 * Qt's filter list and the folder a dialog starts in. The map and the installed object are
 * unlocked statics, so all of this belongs on the GUI thread.
 */
#include "platform/Dialogs.h"

#include <map>
#include <optional>

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cctype>

#include "io/FileNames.h"

namespace platform {

namespace {

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// Alpha is dropped here, since only red, green and blue are carried over.
TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The folder each screen's file dialogs last chose a file in, for the run: a screen's dialog
// never opens where another screen's dialog was left.
std::map<QString, QString>& LastFolders() {
    // Built at the first call and handed out by reference, so callers write straight into the one
    // map.
    static std::map<QString, QString> folders;
    return folders;
}

// The key is the object name of the owner's top-level window, so any child widget of a screen
// leads to the same entry. A null owner and an unnamed window both give the empty key and share
// one entry.
QString ScreenKey(QWidget* owner) { return owner ? owner->window()->objectName() : QString(); }

// The folder a dialog was given, else the one remembered under `key` while it is still a folder.
std::optional<QString> GivenOrRemembered(const std::string& given, const QString& key) {
    // A given folder wins without a check that it exists.
    if (!given.empty()) return QString::fromStdString(given);
    const auto& folders = LastFolders();
    // A remembered folder that has since been deleted or unmounted is passed over, but its entry
    // stays and counts again if the folder comes back.
    if (auto it = folders.find(key); it != folders.end() && QFileInfo(it->second).isDir()) return it->second;
    return std::nullopt;
}

QString StartFolder(QWidget* owner, const std::string& initialDir, const std::string& filter,
                    const std::string& defaultExt) {
    // The order is the given folder, the remembered one, Pictures when the filter is for images
    // alone, then home.
    if (auto folder = GivenOrRemembered(initialDir, ScreenKey(owner))) return *folder;
    if (IsImageDialog(filter, defaultExt)) {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    }
    return QDir::homePath();
}

// Keeps the folder and not the file: /a/b/c.png is stored as /a/b.
void Remember(QWidget* owner, const QString& file) { LastFolders()[ScreenKey(owner)] = QFileInfo(file).absolutePath(); }

// A folder dialog keeps its own last folder, so choosing where a set goes does not move the
// screen's file dialogs.
QString FolderKey(QWidget* owner) { return ScreenKey(owner) + QStringLiteral("/folder"); }

class QtDialogs final : public Dialogs {
public:
    // The unnamed flag is ignored. colour is written only after OK.
    bool ExecuteColour(QWidget* owner, TColor& colour, bool) override {
        // Qt's colour dialog always shows its full part, custom colours included.
        QColorDialog dialog(ToQColor(colour), owner);
        dialog.setObjectName("colourDialog");
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted) return false;
        colour = FromQColor(dialog.selectedColor());
        return true;
    }

    bool ExecuteFont(QWidget* owner, TFont& font) override {
        QFontDialog dialog(ToQFont(font), owner);
        dialog.setObjectName("fontDialog");
        // Qt's own dialog is required here: a native one has no button box among its children for
        // the search below to find.
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        // The toolkit's font dialog chooses the font's colour too; Qt's has no such part, so a
        // button beside OK and Cancel opens the colour dialog for it.
        TColor colour = font.Color;
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* pick = buttons->addButton(QObject::tr("Colour..."), QDialogButtonBox::ActionRole);
            pick->setObjectName("fontColour");
            // The lambda holds references to locals, which outlive it because exec() returns
            // before they go. The pick goes into the local colour first, so cancelling the font
            // dialog afterwards discards it too.
            QObject::connect(pick, &QPushButton::clicked, &dialog, [&dialog, &colour] {
                QColorDialog colours(ToQColor(colour), &dialog);
                colours.setOption(QColorDialog::DontUseNativeDialog);
                if (colours.exec() == QDialog::Accepted) colour = FromQColor(colours.selectedColor());
            });
        }
        if (dialog.exec() != QDialog::Accepted) return false;
        font.Color = colour;
        const QFont chosen = dialog.selectedFont();
        font.Name = chosen.family().toStdString();
        // pixelSize() is -1 for a font whose size was set in points, so QFontInfo then works out
        // the pixels: 12 points at 96 dots per inch gives 16.
        font.Height = chosen.pixelSize() > 0 ? chosen.pixelSize() : QFontInfo(chosen).pixelSize();
        font.Bold = chosen.bold();
        font.Italic = chosen.italic();
        font.Underline = chosen.underline();
        return true;
    }

    std::optional<std::vector<std::string>> ExecuteOpen(QWidget* owner, const OpenOptions& options) override {
        QFileDialog dialog(owner, QString::fromStdString(options.Title),
                           StartFolder(owner, options.InitialDir, options.Filter, options.DefaultExt));
        dialog.setObjectName("openDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(options.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        SetFilters(dialog, options.Filter);
        if (!options.DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(options.DefaultExt));
        if (!options.FileName.empty()) dialog.selectFile(QString::fromStdString(options.FileName));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        std::vector<std::string> files;
        for (const QString& f : dialog.selectedFiles()) files.push_back(f.toStdString());
        // Guards the front() below, which needs at least one file.
        if (files.empty()) return std::nullopt;
        // The first file is enough, since one folder is remembered however many files were chosen.
        Remember(owner, dialog.selectedFiles().front());
        return files;
    }

    std::optional<SaveChoice> ExecuteSaveAs(QWidget* owner, const SaveOptions& options) override {
        QFileDialog dialog(owner, QString::fromStdString(options.Title),
                           StartFolder(owner, options.InitialDir, options.Filter, options.DefaultExt));
        dialog.setObjectName("saveDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting unless told not to, hence the negation.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
        SetFilters(dialog, options.Filter);
        if (!options.DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(options.DefaultExt));
        if (!options.FileName.empty()) dialog.selectFile(QString::fromStdString(options.FileName));
        // As the font dialog's colour button: one more button in the dialog's own row.
        bool action = false;
        if (!options.Action.empty()) {
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
                QPushButton* other = buttons->addButton(QString::fromStdString(options.Action),
                                                        QDialogButtonBox::ActionRole);
                other->setObjectName("saveAction");
                // The action role does not close the dialog by itself, so the handler rejects it.
                // The flag is what tells this apart from a plain Cancel once exec() returns.
                QObject::connect(other, &QPushButton::clicked, &dialog, [&dialog, &action] {
                    action = true;
                    dialog.reject();
                });
            }
        }
        if (dialog.exec() != QDialog::Accepted) {
            // The extra button gives an empty path with the flag set, and no folder is remembered.
            if (action) return SaveChoice{{}, true};
            return std::nullopt;
        }
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        Remember(owner, files.front());
        return SaveChoice{files.front().toStdString(), false};
    }

    std::optional<std::string> ExecuteFolder(QWidget* owner, const FolderOptions& options) override {
        // Unlike the file dialogs, this one falls back straight to home and never to Pictures.
        const QString start = GivenOrRemembered(options.InitialDir, FolderKey(owner)).value_or(QDir::homePath());
        QFileDialog dialog(owner, QString::fromStdString(options.Title), start);
        dialog.setObjectName("folderDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList folders = dialog.selectedFiles();
        if (folders.isEmpty()) return std::nullopt;
        // Stores the chosen folder itself; Remember would keep its parent, turning /a/sets into
        // /a.
        LastFolders()[FolderKey(owner)] = QFileInfo(folders.front()).absoluteFilePath();
        return folders.front().toStdString();
    }

    MessageAnswer ShowMessage(QWidget* owner, const std::string& text, const std::string& caption,
                              MessageButtons buttons) override {
        QMessageBox box(owner);
        box.setObjectName("messageBox");
        box.setWindowTitle(QString::fromStdString(caption));
        box.setText(QString::fromStdString(text));
        // Plain text keeps Qt from reading markup into the message, so a name holding angle
        // brackets shows as written.
        box.setTextFormat(Qt::PlainText);
        if (buttons == MessageButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            // Enter answers Yes; closing the box or pressing Escape counts as No.
            return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }

private:
    static void SetFilters(QFileDialog& dialog, const std::string& filter) {
        QStringList list;
        for (const auto& f : QtFilters(filter)) list << QString::fromStdString(f);
        // With no usable pair in the filter, Qt's default filter is left in place.
        if (!list.isEmpty()) dialog.setNameFilters(list);
    }
};

std::unique_ptr<Dialogs>& Installed() {
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

}  // namespace

// The reference holds only until the next InstallDialogs, which destroys the object behind it.
Dialogs& CurrentDialogs() {
    auto& d = Installed();
    if (!d) d = std::make_unique<QtDialogs>();
    return *d;
}

// Takes ownership. Installing null brings the Qt dialogs back, as the next CurrentDialogs builds
// them anew.
void InstallDialogs(std::unique_ptr<Dialogs> dialogs) { Installed() = std::move(dialogs); }

// For example, "Images (*.bmp)|*.bmp;*.png|All|*.*" becomes "Images (*.bmp *.png)" and "All
// (*.*)".
std::vector<std::string> QtFilters(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test includes the end of the string, so a trailing bar yields one last empty part and an
    // empty filter yields a single empty part.
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::string> out;
    // Parts are taken in pairs, and an odd one at the end is dropped: "A|*.a|" splits into three
    // parts and gives one filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the description's last bracketed group, separated by
        // blanks: a group the description already shows is replaced by the real patterns.
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';') c = ' ';
        std::string description = parts[i];
        const std::size_t open = description.rfind('(');
        // Only a closing group with a star in it is taken for patterns, so "Bitmaps (16 colours)"
        // keeps its bracket and gets the patterns after it.
        if (!description.empty() && description.back() == ')' && open != std::string::npos &&
            description.find('*', open) != std::string::npos) {
            description.erase(open);
            while (!description.empty() && description.back() == ' ') description.pop_back();
        }
        out.push_back(description + " (" + patterns + ")");
    }
    return out;
}

// True only when every pattern in the filter is an image extension. One "*.*" entry is enough to
// make it false, because stripping the stars and dots leaves an empty extension.
bool IsImageDialog(const std::string& filter, const std::string& defaultExt) {
    static const std::vector<std::string> images = {"bmp", "jpg", "jpeg", "gif", "png", "ico", "emf", "wmf"};
    // "*.JPG" loses its leading star and dot and is lowered to "jpg" before the lookup.
    auto isImage = [](std::string ext) {
        while (!ext.empty() && (ext.front() == '.' || ext.front() == '*')) ext.erase(0, 1);
        // tolower is undefined for negative values, which a plain char above 127 can be, hence the
        // cast.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::find(images.begin(), images.end(), ext) != images.end();
    };
    bool any = false;
    std::size_t start = 0;
    for (int field = 0; start <= filter.size(); ++field) {
        const std::size_t bar = filter.find('|', start);
        const std::string part = filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Odd fields hold patterns; descriptions are skipped.
        if (field % 2 == 1) {
            std::size_t from = 0;
            while (from <= part.size()) {
                // An empty piece fails as well, so "*.bmp;" with its trailing semicolon is not an
                // image filter.
                const std::size_t semi = part.find(';', from);
                if (!isImage(part.substr(from, semi == std::string::npos ? std::string::npos : semi - from)))
                    return false;
                any = true;
                if (semi == std::string::npos) break;
                from = semi + 1;
            }
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // The default extension decides only when there is no filter at all. A filter with a
    // description but no patterns gives false.
    return any || (filter.empty() && isImage(defaultExt));
}

// The extension is passed without its dot, which is added here: "pic" with "png" becomes
// "pic.png".
std::string WithDefaultExt(const std::string& path, const std::string& defaultExt) {
    if (defaultExt.empty()) return path;
    // Any dot in the name counts as an extension, so "v1.2" stays as it is.
    if (io::NamePart(path).find('.') != std::string::npos) return path;
    return path + "." + defaultExt;
}

}  // namespace platform
