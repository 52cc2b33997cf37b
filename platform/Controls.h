#pragma once

#include <functional>
#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QToolButton>

#include "platform/Canvas.h"
#include "base/Colour.h"
#include "base/Image.h"

namespace platform {

// Gives a control its toolkit name (as objectName), its designed place and an accessible name.
void PlaceControl(QWidget* control, const std::string& name, int left, int top, int width, int height);
// The tooltip of a control; also its accessible description.
void SetHint(QWidget* control, const std::string& hint);
// The name a screen reader announces, where the control has no caption of its own to give it.
void SetAccessibleName(QWidget* control, const std::string& name);
// A control's font from a toolkit font, its colour included.
void SetControlFont(QWidget* control, const TFont& font);

class Button : public QPushButton {
public:
    Button(QWidget* parent, const std::string& name, const std::string& caption, int left, int top, int width = 75,
           int height = 25);
    std::function<void()> OnClick;
    // Any key pressed while the button has the focus; the key's character (13 for Enter).
    std::function<void(char& key)> OnKeyPress;
    void SetCaption(const std::string& caption);
    std::string Caption() const { return text().toStdString(); }
    // The caption's font, set smaller if the caption would not fit: worked out when first asked
    // for or when the button is first shown.
    const QFont& font() const {
        SettleCaption();
        return QPushButton::font();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Measuring a caption shapes its text; most buttons sit on hidden screens for the whole run,
    // so the fit waits until it is needed.
    void SettleCaption() const;
    mutable bool captionPending_ = false;
};

// A button that shows a picture: the desktop icon theme's, or one drawn here when the theme
// has none.
class PictureButton : public QToolButton {
public:
    PictureButton(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                  const std::string& themeIcon, const std::string& hint);
    std::function<void()> OnClick;
    // Shows a picture the screen drew (transparent where it has alpha 0) in place of the theme's.
    void SetGlyph(const QImage& image);
    void SetGlyph(const base::ArgbImage& image);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The theme icon still to be looked up: that happens when the button is first shown.
    std::string themeIcon_;
    bool iconPending_ = true;
};

class Label : public QLabel {
public:
    // A width of 0 sizes the label to its text.
    Label(QWidget* parent, const std::string& name, const std::string& caption, int left, int top, int width = 0,
          int height = 0, bool wordWrap = false);
    void SetCaption(const std::string& caption);
    std::string Caption() const { return text().toStdString(); }
    void SetFontColour(TColor colour);
    void SetFont(const TFont& font);
    // After the label has its final place: a word-wrapped text set smaller until it fits, with
    // margin pixels kept clear on the left and right.
    void FitWrapped(int margin = 0);
    std::function<void()> OnClick;

    // A label sized to its text, or a wrapped text set smaller to fit, is measured only when
    // first shown or first asked for its size or font: most labels sit on hidden screens for the
    // whole run. These give the measured values at any time; QWidget's own give what the label
    // holds now.
    int Width() const { return Settled().width(); }
    int Height() const { return Settled().height(); }
    QSize Size() const { return Settled().size(); }
    const QFont& Font() const { return Settled().font(); }
    // A place given after the measure replaces the measured one, as when it was measured at once.
    void Resize(int w, int h) { Settled(), resize(w, h); }
    void SetPlace(int x, int y, int w, int h) { Settled(), setGeometry(x, y, w, h); }

protected:
    // A click on a label belongs to the label, never to the screen beneath it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Runs the measures still owed, in the order they were asked for; returns the label.
    const Label& Settled() const;
    void SettleSize();
    void SettleFit();
    bool autoSize_;
    bool sizePending_ = false;
    bool fitPending_ = false;
};

enum class CharCase { Normal, Upper };
// What an edit's exit check made of its entry: let the focus go, or refused it and kept it.
enum class ExitResult { Left, Refused };

class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const std::string& name, int left, int top, int width, int height = 21);
    ~Edit() override;
    void SetMaxLength(int length) { setMaxLength(length > 0 ? length : 32767); }
    void SetCharCase(CharCase c) { charCase_ = c; }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& text);
    void SelectAll() { selectAll(); }
    void CopyToClipboard();
    // Gives the focus to the edit and selects its text; from inside the edit's own exit it is
    // posted, so that the focus change under way does not undo it.
    void SetFocus();
    // A typed value was refused: the system beep, the edit's background flashes red for a
    // moment and a tooltip at the edit says what it accepts (on most desktops the beep is
    // silent), and the focus goes back into the edit.
    void Refuse(const std::string& accepts);
    // Runs the exit check now, as a move of the focus would, and when the entry is not refused
    // moves the focus to next without checking again; a key that acts like a click asks this.
    ExitResult LeaveFor(QWidget& next, Qt::FocusReason reason);
    // A path too long for the edit shows its end, the file name, rather than its beginning.
    void SetShowsEnd(bool showsEnd) { showsEnd_ = showsEnd; }

    // Every change of the text, typed or set.
    std::function<void()> OnChange;
    // The focus moved from this edit to another control of the same screen.
    std::function<void()> OnExit;
    // A key typed into the edit, as its character (13 for Enter); setting it to 0 swallows it.
    std::function<void(char& key)> OnKeyPress;
    // Text pasted into the edit (the paste keys, the menu's Paste, a middle click, or text
    // dropped on it from elsewhere), read-only or not. Where it is set, it decides in place of
    // the edit's own paste: it returns whether it took the text, and a refusal is its to show.
    // Typing, and moving text within the edit by dragging it, are untouched.
    std::function<bool(const std::string& text)> OnPaste;
    // The edit's tooltip says this for kNoteMillis, shown at once at the edit; its own hint
    // comes back after.
    static constexpr int kNoteMillis = 4000;
    void ShowNote(const std::string& note);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether a drag brings text from elsewhere that goes to OnPaste.
    bool DropsAsPaste(const QDropEvent* event) const;
    // Hands a pasted text to OnPaste.
    void Pasted(const QString& text);
    CharCase charCase_ = CharCase::Normal;
    bool inExit_ = false;
    // The hint a note stands in for, and the timer that puts it back.
    QString hint_;
    QTimer* note_ = nullptr;
    bool showsEnd_ = false;
    QTimer* flash_ = nullptr;
    QPalette unflashed_;
    // Set while the exit check runs, by a refusal in it.
    bool refusedInExit_ = false;
    // The focus is moving on after an exit already checked.
    bool exitChecked_ = false;
    // The edit that an exit sends the focus back to, until the focus is there again.
    static Edit* focusReturning_;
};

// One page of a tab control: it holds the page's controls, in the page's own coordinates.
class TabPage : public QWidget {
public:
    using QWidget::QWidget;
};

class TabControl : public QTabWidget {
public:
    TabControl(QWidget* parent, const std::string& name, int left, int top, int width, int height);
    // Adds a page and gives the widget that holds its controls, in the page's own coordinates.
    TabPage* AddTab(const std::string& name, const std::string& caption);
    int TabIndex() const { return currentIndex(); }
    void SetTabIndex(int index) { setCurrentIndex(index); }
};

// A borderless multi-line text that the user reads but does not edit.
class Memo : public QPlainTextEdit {
public:
    Memo(QWidget* parent, const std::string& name, int left, int top, int width, int height);
    void SetColor(TColor colour);
    void SetLines(const std::string& text);
};

// A bar that fills as a long task goes on, Position out of Max.
class ProgressBar : public QProgressBar {
public:
    ProgressBar(QWidget* parent, const std::string& name, int left, int top, int width, int height);
    void SetProgress(int position, int max);
};

}  // namespace platform
