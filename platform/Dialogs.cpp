#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

class QtDialogs final : public Dialogs {
public:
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
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        // The toolkit's font dialog chooses the font's colour too; Qt's has no such part, so a
        // button beside OK and Cancel opens the colour dialog for it.
        TColor colour = font.Color;
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* pick = buttons->addButton(QObject::tr("Colour..."), QDialogButtonBox::ActionRole);
            pick->setObjectName("fontColour");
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
        font.Height = chosen.pixelSize() > 0 ? chosen.pixelSize() : QFontInfo(chosen).pixelSize();
        font.Bold = chosen.bold();
        font.Italic = chosen.italic();
        font.Underline = chosen.underline();
        return true;
    }

    std::optional<std::vector<std::string>> ExecuteOpen(QWidget* owner, const OpenOptions& options) override {
        QFileDialog dialog(owner, QString::fromStdString(options.Title), QString::fromStdString(options.InitialDir));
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
        if (files.empty()) return std::nullopt;
        return files;
    }

    std::optional<std::string> ExecuteSave(QWidget* owner, const SaveOptions& options) override {
        QFileDialog dialog(owner, QString::fromStdString(options.Title), QString::fromStdString(options.InitialDir));
        dialog.setObjectName("saveDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
        SetFilters(dialog, options.Filter);
        if (!options.DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(options.DefaultExt));
        if (!options.FileName.empty()) dialog.selectFile(QString::fromStdString(options.FileName));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        return files.front().toStdString();
    }

    MessageAnswer ShowMessage(QWidget* owner, const std::string& text, const std::string& caption,
                              MessageButtons buttons) override {
        QMessageBox box(owner);
        box.setObjectName("messageBox");
        box.setWindowTitle(QString::fromStdString(caption));
        box.setText(QString::fromStdString(text));
        box.setTextFormat(Qt::PlainText);
        if (buttons == MessageButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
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
        if (!list.isEmpty()) dialog.setNameFilters(list);
    }
};

std::unique_ptr<Dialogs>& Installed() {
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

} // namespace

Dialogs& CurrentDialogs() {
    auto& d = Installed();
    if (!d) d = std::make_unique<QtDialogs>();
    return *d;
}

void InstallDialogs(std::unique_ptr<Dialogs> dialogs) { Installed() = std::move(dialogs); }

std::vector<std::string> QtFilters(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the description's last bracketed group, separated by
        // blanks: a group the description already shows is replaced by the real patterns.
        std::string patterns = parts[i + 1];
        for (char& c : patterns) if (c == ';') c = ' ';
        std::string description = parts[i];
        const std::size_t open = description.rfind('(');
        if (!description.empty() && description.back() == ')' && open != std::string::npos &&
            description.find('*', open) != std::string::npos) {
            description.erase(open);
            while (!description.empty() && description.back() == ' ') description.pop_back();
        }
        out.push_back(description + " (" + patterns + ")");
    }
    return out;
}

std::string WithDefaultExt(const std::string& path, const std::string& defaultExt) {
    if (defaultExt.empty()) return path;
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.find('.') != std::string::npos) return path;
    return path + "." + defaultExt;
}

} // namespace platform
