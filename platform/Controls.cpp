#include "platform/Controls.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include "gfx/Glyphs.h"
#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "platform/Form.h"
#include "platform/Services.h"

namespace platform {

namespace {

// The name and the place alone.
void Place(QWidget* control, const std::string& name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromStdString(name));
    if (width > 0 && height > 0) control->setGeometry(left, top, width, height);
    else control->move(left, top);
}

// The place, and as accessible name the caption or hint that the control announces. Each
// change of an accessible name costs an accessibility notice, so it is given once.
void PlaceAnnounced(QWidget* control, const std::string& name, int left, int top, int width, int height,
                    const std::string& announced) {
    Place(control, name, left, top, width, height);
    if (!announced.empty()) control->setAccessibleName(QString::fromStdString(announced));
}

}  // namespace

void PlaceControl(QWidget* control, const std::string& name, int left, int top, int width, int height) {
    Place(control, name, left, top, width, height);
    if (control->accessibleName().isEmpty()) control->setAccessibleName(QString::fromStdString(name));
}

void SetAccessibleName(QWidget* control, const std::string& name) {
    control->setAccessibleName(QString::fromStdString(name));
}

void SetHint(QWidget* control, const std::string& hint) {
    control->setToolTip(QString::fromStdString(hint));
    control->setAccessibleDescription(QString::fromStdString(hint));
}

namespace {

// A control's colours are copied from what it has now, which takes in its screen's colour.
void SettleScreenColour(QWidget* control) {
    if (auto* form = dynamic_cast<Form*>(control->window())) form->SettleColour();
}

}  // namespace

void SetControlFont(QWidget* control, const TFont& font) {
    control->setFont(ToQFont(font));
    SettleScreenColour(control);
    QPalette pal = control->palette();
    const QColor c = QColor::fromRgb(ToPixel(font.Color));
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    control->setPalette(pal);
}

namespace {

char KeyChar(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return 13;
    if (event->key() == Qt::Key_Escape) return 27;
    if (event->key() == Qt::Key_Backspace) return 8;
    if (event->key() == Qt::Key_Tab) return 9;
    const QString t = event->text();
    if (t.size() == 1 && t.at(0).unicode() < 256) return static_cast<char>(t.at(0).unicode());
    return 0;
}

// A small picture for a picture button when the icon theme has none: two overlapping sheets
// for copy, a floppy-like square for save, a plain square otherwise.
QIcon DrawnIcon(const std::string& themeIcon) {
    const gfx::Glyph glyph = themeIcon == "edit-copy"       ? gfx::Glyph::Copy
                             : themeIcon == "document-save" ? gfx::Glyph::Save
                                                            : gfx::Glyph::Plain;
    return QIcon(QPixmap::fromImage(ToQImage(gfx::DrawGlyph(glyph))));
}

// A theme's icon by name, looked up once for the whole run. A name the theme lacks costs a walk
// through every folder of the theme, thousands of failed file look-ups when its cache is missing.
const QIcon& ThemeIcon(const std::string& name) {
    static std::map<std::string, QIcon> icons;
    auto it = icons.find(name);
    if (it == icons.end())
        it = icons.emplace(name, QIcon::fromTheme(QString::fromStdString(name), DrawnIcon(name))).first;
    return it->second;
}

}  // namespace

namespace {

// The stand-in font runs wider than the designed one: a caption that would touch its button's
// edges is set a pixel or two smaller, so it keeps a margin on both sides.
void FitCaption(QPushButton* button) {
    QFont font = button->QPushButton::font();
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // 6 px clear of each outer edge: at 5 the caption still touches the bevel drawn within it.
    const int room = button->width() - 12;
    while (size > 8 && QFontMetrics(font).horizontalAdvance(button->text()) > room) {
        font.setPixelSize(--size);
    }
    if (font != button->QPushButton::font()) button->setFont(font);
}

}  // namespace

Button::Button(QWidget* parent, const std::string& name, const std::string& caption, int left, int top, int width,
               int height)
    : QPushButton(QString::fromStdString(caption), parent) {
    PlaceAnnounced(this, name, left, top, width, height, caption);
    captionPending_ = true;
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Invoke(this, OnClick); });
}

void Button::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    captionPending_ = true;
    if (isVisible()) SettleCaption();
    setAccessibleName(QString::fromStdString(caption));
}

void Button::SettleCaption() const {
    if (!captionPending_) return;
    captionPending_ = false;
    FitCaption(const_cast<Button*>(this));
}

void Button::showEvent(QShowEvent* event) {
    SettleCaption();
    QPushButton::showEvent(event);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (OnKeyPress) {
        char key = KeyChar(event);
        if (key != 0) {
            Invoke(this, [&] { OnKeyPress(key); });
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}

PictureButton::PictureButton(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                             const std::string& themeIcon, const std::string& hint)
    : QToolButton(parent), themeIcon_(themeIcon) {
    PlaceAnnounced(this, name, left, top, width, height, hint);
    setIconSize(QSize(16, 16));
    SetHint(this, hint);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, [this] { Invoke(this, OnClick); });
}

void PictureButton::showEvent(QShowEvent* event) {
    // Most buttons sit on hidden screens for the whole run; their icons are not looked up at start-up.
    // A glyph that a screen drew and set before the first show stays.
    if (iconPending_) {
        iconPending_ = false;
        if (icon().isNull()) setIcon(ThemeIcon(themeIcon_));
    }
    QToolButton::showEvent(event);
}

void PictureButton::SetGlyph(const base::ArgbImage& image) { SetGlyph(platform::ToQImage(image)); }

void PictureButton::SetGlyph(const QImage& image) {
    iconPending_ = false;
    setIcon(QIcon(QPixmap::fromImage(image)));
    setIconSize(image.size());
}

Label::Label(QWidget* parent, const std::string& name, const std::string& caption, int left, int top, int width,
             int height, bool wordWrap)
    : QLabel(QString::fromStdString(caption), parent), autoSize_(width <= 0) {
    setTextFormat(Qt::PlainText);
    setWordWrap(wordWrap);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TranslucentBackground);
    PlaceAnnounced(this, name, left, top, width, height, caption);
    if (wordWrap) {
        // The stand-in for the designed font runs a little wider, so a word-wrapped text sized
        // to its designed lines is set one pixel smaller to keep all of it inside its label.
        QFont smaller = font();
        smaller.setPixelSize(10);
        setFont(smaller);
    }
    sizePending_ = autoSize_;
}

const Label& Label::Settled() const {
    auto* self = const_cast<Label*>(this);
    // A fit is only ever asked for after the label's size, so the size comes first.
    self->SettleSize();
    self->SettleFit();
    return *this;
}

void Label::SettleSize() {
    if (!sizePending_) return;
    sizePending_ = false;
    adjustSize();
}

void Label::SettleFit() {
    if (!fitPending_) return;
    fitPending_ = false;
    // A wrapped text that would run past its place is set smaller, down to 8 pixels.
    QFont smaller = font();
    int size = smaller.pixelSize() > 0 ? smaller.pixelSize() : QFontInfo(smaller).pixelSize();
    const QRect room = contentsRect();
    const auto fits = [&] {
        const QRect need = QFontMetrics(smaller).boundingRect(QRect(0, 0, room.width(), 10000),
                                                              Qt::TextWordWrap | Qt::AlignLeft, text());
        return need.width() <= room.width() && need.height() <= room.height();
    };
    while (size > 8 && !fits()) smaller.setPixelSize(--size);
    if (smaller != font()) setFont(smaller);
}

void Label::showEvent(QShowEvent* event) {
    Settled();
    QLabel::showEvent(event);
}

void Label::FitWrapped(int margin) {
    // The size owed is measured with the margins the label had when it was asked for.
    SettleSize();
    if (margin > 0) setContentsMargins(margin, 0, margin, 0);
    fitPending_ = true;
    if (isVisible()) SettleFit();
}

void Label::SetCaption(const std::string& caption) {
    // A fit owed was for the text before this one.
    SettleFit();
    setText(QString::fromStdString(caption));
    setAccessibleName(QString::fromStdString(caption));
    if (autoSize_) {
        sizePending_ = true;
        if (isVisible()) SettleSize();
    }
}

void Label::SetFontColour(TColor colour) {
    SettleScreenColour(this);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(ToPixel(colour)));
    setPalette(pal);
}

void Label::SetFont(const TFont& font) {
    // A fit owed was for the font before this one.
    SettleFit();
    SetControlFont(this, font);
    if (autoSize_) {
        sizePending_ = true;
        if (isVisible()) SettleSize();
    }
}

void Label::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (rect().contains(event->position().toPoint())) Invoke(this, OnClick);
}

Edit::Edit(QWidget* parent, const std::string& name, int left, int top, int width, int height) : QLineEdit(parent) {
    PlaceControl(this, name, left, top, width, height);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) Invoke(this, OnChange);
    });
    // Pasted or dropped text is turned upper-case as well, not only typed letters.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (charCase_ != CharCase::Upper || text == text.toUpper()) return;
        const int cursor = cursorPosition();
        setText(text.toUpper());
        setCursorPosition(cursor);
    });
}

void Edit::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
    setCursorPosition(showsEnd_ ? static_cast<int>(this->text().size()) : 0);
}

void Edit::CopyToClipboard() {
    // The selected text, as plain text, replacing what the clipboard held.
    if (hasSelectedText()) QApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
}

Edit* Edit::focusReturning_ = nullptr;

Edit::~Edit() {
    if (focusReturning_ == this) focusReturning_ = nullptr;
}

void Edit::SetFocus() {
    // An edit given the focus from code has its whole text selected, as on Tab, so what the
    // user types next replaces it instead of running into the length limit.
    if (inExit_) {
        focusReturning_ = this;
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
            if (focusReturning_ == this) focusReturning_ = nullptr;
        });
    } else {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
}

void Edit::Refuse(const std::string& accepts) {
    if (inExit_) refusedInExit_ = true;
    MessageBeep(0);
    if (!flash_) {
        flash_ = new QTimer(this);
        flash_->setSingleShot(true);
        connect(flash_, &QTimer::timeout, this, [this] { setPalette(unflashed_); });
    }
    SettleScreenColour(this);
    if (!flash_->isActive()) unflashed_ = palette();
    QPalette red = unflashed_;
    red.setColor(QPalette::Base, QColor(255, 64, 64));
    red.setColor(QPalette::Text, Qt::white);
    red.setColor(QPalette::Highlight, QColor(176, 0, 0));
    setPalette(red);
    flash_->start(300);
    SetFocus();
    // A tooltip hides at any focus change: it is shown once the focus is back in the edit.
    QTimer::singleShot(0, this, [this, text = QString::fromStdString(accepts)] {
        QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this, QRect(), 4000);
    });
}

void Edit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Losing the focus with the whole window (another program, a dialog, a menu) is no exit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (!OnExit) return;
    // The focus only passed through here on its way back to an edit that refused to be left:
    // this edit was never really entered, so leaving it checks nothing.
    if (focusReturning_ && focusReturning_ != this) return;
    if (exitChecked_) return;
    inExit_ = true;
    Invoke(this, OnExit);
    inExit_ = false;
}

ExitResult Edit::LeaveFor(QWidget& next, Qt::FocusReason reason) {
    if (OnExit && !(focusReturning_ && focusReturning_ != this)) {
        refusedInExit_ = false;
        inExit_ = true;
        Invoke(this, OnExit);
        inExit_ = false;
        if (refusedInExit_) return ExitResult::Refused;
    }
    exitChecked_ = true;
    next.setFocus(reason);
    exitChecked_ = false;
    return ExitResult::Left;
}

void Edit::Pasted(const QString& text) {
    Invoke(this, [&] { (void)OnPaste(text.toStdString()); });
}

void Edit::ShowNote(const std::string& note) {
    if (!note_) {
        note_ = new QTimer(this);
        note_->setSingleShot(true);
        connect(note_, &QTimer::timeout, this, [this] {
            setToolTip(hint_);
            if (QToolTip::isVisible() && QToolTip::text() != hint_) QToolTip::hideText();
        });
    }
    if (!note_->isActive()) hint_ = toolTip();
    const QString text = QString::fromStdString(note);
    setToolTip(text);
    note_->start(kNoteMillis);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this, QRect(), kNoteMillis);
}

void Edit::mouseReleaseEvent(QMouseEvent* event) {
    // A middle click pastes the desktop's selection on X11.
    if (OnPaste && event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        event->accept();
        Pasted(QApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void Edit::contextMenuEvent(QContextMenuEvent* event) {
    if (!OnPaste) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The edit's own Paste would put the text in as it stands, and a read-only edit has none:
    // ours goes in its place, or after Copy.
    auto named = [](const QAction* a, const char* text) {
        return a->text().section('\t', 0, 0) == QCoreApplication::translate("QLineEdit", text);
    };
    QAction* before = nullptr;
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (named(actions[i], "&Paste")) {
            before = i + 1 < actions.size() ? actions[i + 1] : nullptr;
            menu->removeAction(actions[i]);
            break;
        }
        if (named(actions[i], "&Copy")) before = i + 1 < actions.size() ? actions[i + 1] : nullptr;
    }
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste") + QLatin1Char('\t') +
                            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    auto* paste = new QAction(caption, menu);
    paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, this, [this] { Pasted(QApplication::clipboard()->text()); });
    menu->insertAction(before, paste);
    menu->popup(event->globalPos());
}

bool Edit::DropsAsPaste(const QDropEvent* event) const {
    // A drag started in this very edit moves its own text, as typing would edit it.
    return OnPaste && event->mimeData() && event->mimeData()->hasText() && event->source() != this;
}

void Edit::dragEnterEvent(QDragEnterEvent* event) {
    if (!DropsAsPaste(event)) return QLineEdit::dragEnterEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void Edit::dragMoveEvent(QDragMoveEvent* event) {
    if (!DropsAsPaste(event)) return QLineEdit::dragMoveEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void Edit::dropEvent(QDropEvent* event) {
    if (!DropsAsPaste(event)) return QLineEdit::dropEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    activateWindow();
    // After the drop has returned, so that the drag's source is not kept waiting.
    QTimer::singleShot(0, this, [this, text = event->mimeData()->text()] { Pasted(text); });
}

void Edit::keyPressEvent(QKeyEvent* event) {
    if (OnPaste && event->matches(QKeySequence::Paste)) {
        event->accept();
        Pasted(QApplication::clipboard()->text());
        return;
    }
    char key = KeyChar(event);
    if (OnKeyPress && key != 0) {
        Invoke(this, [&] { OnKeyPress(key); });
        if (key == 0) return;
    }
    if (charCase_ == CharCase::Upper && !event->text().isEmpty() && event->text() != event->text().toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(), event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    if (key == 13) return;  // Enter types nothing into a one-line edit.
    QLineEdit::keyPressEvent(event);
}

TabControl::TabControl(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QTabWidget(parent) {
    PlaceControl(this, name, left, top, width, height);
}

TabPage* TabControl::AddTab(const std::string& name, const std::string& caption) {
    auto* page = new TabPage(this);
    page->setObjectName(QString::fromStdString(name));
    page->setAccessibleName(QString::fromStdString(caption));
    addTab(page, QString::fromStdString(caption));
    return page;
}

Memo::Memo(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QPlainTextEdit(parent) {
    PlaceControl(this, name, left, top, width, height);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
}

void Memo::SetColor(TColor colour) {
    SettleScreenColour(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(ToPixel(colour)));
    setPalette(pal);
}

void Memo::SetLines(const std::string& text) { setPlainText(QString::fromStdString(text)); }

}  // namespace platform

namespace platform {

ProgressBar::ProgressBar(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QProgressBar(parent) {
    PlaceControl(this, name, left, top, width, height);
    setTextVisible(false);
    SetProgress(0, 1);
}

void ProgressBar::SetProgress(int position, int max) {
    setRange(0, std::max(1, max));
    setValue(std::clamp(position, 0, std::max(1, max)));
}

}  // namespace platform
